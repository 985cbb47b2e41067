/*
 * Shows one prototype of a sheet as a form of tabs and writes the user's changes back to the
 * sheet. Show sets the sheet and item, Build makes the tabs and controls for that kind and
 * subtype, and Refresh fills them from the sheet's values. A finished edit goes through Take or
 * TakeTexts into Step, which records it in the history when there is one, and then Refresh redraws
 * the page. A refused value is caught there and reported by Refuse. Text still being typed lives
 * in the widgets alone, so TakeTexts has to run before anything that needs the sheet up to date.
 */
#include "windows/KindPage.h"

#include "items/DerivedStats.h"
#include "items/ItemPrototype.h"
#include "items/KindFields.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/UiServices.h"
#include "windows/FieldControls.h"
#include "windows/SheetHistory.h"
#include "windows/HistoryRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

// A stat's base and bonus take less room than a number box, two groups side by side.
constexpr int StatBoxWidth = 44;
// Marks a total that lies outside its field's totalLow to totalHigh.
const QColor OutsideColour(192, 0, 0);

// A critter's damage thresholds and resistances: shown on a tab of their own.
bool IsDamageStat(const ItemField& field) { return QLatin1String(field.name).startsWith(QLatin1String("Damage")); }


QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}


// 64 bits wide, so that adding a base and a bonus of 32 bits cannot overflow. Text that is no
// number counts as 0.
qint64 Number(const ItemField& field, const QByteArray& bytes) { return BoxText(field, bytes).toLongLong(); }

// Goes through the unsigned type so that a negative value shows its bits: 16777217 gives
// 0x01000001 and -1 gives 0xFFFFFFFF.
QString Hex(qint32 value) {
    return QStringLiteral("0x") + QString::number(quint32(value), 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

// The PID as the game finds the prototype by it: its kind and the line of that kind's list (of
// the sheet's kind, the file that line names); a PID of no kind by its number.
QString PidText(const ItemSheet& sheet, qint32 pid) {
    const int type = int(quint32(pid) >> 24);
    const int line = pid & 0xFFFFFF;
    if (type >= int(ProtoKinds.size()))
        return Hex(pid);
    const ProtoKind kind = ProtoKinds[size_t(type)].kind;
    if (kind == sheet.Kind() && line >= 1 && line <= sheet.Items().size())
        return Msg::Text(Msg::KindPidLineFile).arg(KindCaption(kind)).arg(line).arg(sheet.Items()[line - 1].fileName);
    return Msg::Text(Msg::KindPidLine).arg(KindCaption(kind)).arg(line);
}

} // namespace

// Makes the part of the page common to all kinds: name, description, PID and the save button. The
// tabs come later in row 3, once Show knows the kind. The handlers wired here check for an item
// first, as they can fire while none is shown.
KindPage::KindPage(QWidget& panel, MessageSink& messages) : QObject(&panel), m_panel(panel), m_messages(messages) {
    auto* layout = new QGridLayout(&m_panel);
    layout->setContentsMargins(0, 1, 3, 1);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(3);
    m_name = new QLineEdit(&m_panel);
    m_name->setObjectName(QStringLiteral("EditKindName"));
    m_description = new QTextEdit(&m_panel);
    m_description->setObjectName(QStringLiteral("EditKindDescription"));
    m_description->setAcceptRichText(false);
    m_description->setTabChangesFocus(true);
    m_description->setFixedHeight(48);
    m_description->setUndoRedoEnabled(false); // the window's history takes the edits back
    m_undoKeys = new UndoKeysToWindow(this);
    m_name->installEventFilter(m_undoKeys);
    m_description->installEventFilter(m_undoKeys);
    m_pid = new QLineEdit(&m_panel);
    m_pid->setObjectName(QStringLiteral("EditKindPid"));
    m_pid->setReadOnly(true);
    m_pid->setFocusPolicy(Qt::ClickFocus); // no tab stop, as the item number
    m_pid->setMinimumWidth(80);
    m_save = new QPushButton(Msg::Text(Msg::TableSave), &m_panel);
    m_save->setObjectName(QStringLiteral("BitBtnKindSave"));
    m_save->setEnabled(false);
    layout->addWidget(FieldCaption(Msg::Text(Msg::KindName), &m_panel), 0, 0);
    layout->addWidget(m_name, 0, 1, 1, 3);
    layout->addWidget(FieldCaption(Msg::Text(Msg::KindDescription), &m_panel), 1, 0, Qt::AlignTop);
    layout->addWidget(m_description, 1, 1, 1, 3);
    layout->addWidget(FieldCaption(QStringLiteral("PID"), &m_panel), 2, 0);
    layout->addWidget(m_pid, 2, 1, 1, 2);
    layout->addWidget(m_save, 2, 3, Qt::AlignRight);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(3, 1);

    // textEdited comes from the user's typing and not from setText, so filling the page does not
    // announce an edit.
    connect(m_name, &QLineEdit::textEdited, this, &KindPage::Edited);
    // Also fires when the box is left untouched. The comparison keeps that from becoming a step in
    // the history.
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        if (m_sheet && m_item >= 0 && m_name->text() != m_sheet->Name(m_item))
            TakeTexts();
    });
    // The description is taken when saved: a refusal in the middle of typing would fight the typing.
    connect(m_description, &QTextEdit::textChanged, this, [this] {
        // textChanged fires for setPlainText too, which is why Refresh blocks it. Typing that
        // arrives back at the stored text announces nothing.
        if (m_sheet && m_item >= 0 && m_description->toPlainText() != m_sheet->Description(m_item))
            emit Edited();
    });
    connect(m_save, &QPushButton::clicked, this, &KindPage::SaveClicked);
}

// Sorts the fields of the kind and subtype into tabs and makes their controls. It leaves them
// empty, so a Refresh must follow.
void KindPage::Build(ProtoKind kind, int subtype) {
    // Moving between items of one subtype keeps the tabs, and with them the tab the user has open.
    if (m_tabs && kind == m_builtKind && subtype == m_builtSubtype)
        return;
    // Deleting the tabs deletes the controls inside them. The lists below point at those widgets,
    // so they are emptied before new ones are added.
    delete m_tabs;
    m_controls.clear();
    m_totals.clear();
    m_derived.Clear();
    m_builtKind = kind;
    m_builtSubtype = subtype;
    m_tabs = new QTabWidget(&m_panel);
    m_tabs->setObjectName(QStringLiteral("PageControlKind"));
    static_cast<QGridLayout*>(m_panel.layout())->addWidget(m_tabs, 3, 0, 1, 4);

    QList<const ItemField*> general, stats, damage, skills;
    QList<std::pair<QString, QList<const ItemField*>>> flagGroups; // in the order they first come
    for (const ItemField* field : KindFieldsOf(kind, subtype)) {
        // The order of the tests matters: a field with a group goes to the flags tab even if a
        // later test fits it too. A flag without a group goes into one named after the tab. Of two
        // fields that name each other in totalWith, the one at the lower offset is kept, so the
        // pair shares a row.
        if (field->group || field->kind == FieldKind::Flag) {
            const QString group = field->group ? QLatin1String(field->group) : Msg::Text(Msg::KindFlagsTab);
            // A linear search instead of a map, since a map would sort the groups by caption.
            auto found = std::find_if(flagGroups.begin(), flagGroups.end(),
                                      [&group](const auto& known) { return known.first == group; });
            if (found == flagGroups.end())
                found = flagGroups.insert(flagGroups.end(), {group, {}});
            found->second.append(field);
        } else if (field->totalWith.width != 0) {
            // A stat: its base field's row shows the bonus beside it.
            if (field->field.offset < field->totalWith.offset)
                (IsDamageStat(*field) ? damage : stats).append(field);
        } else if (kind == ProtoKind::Critters && IsCritterSkill(*field)) {
            skills.append(field);
        } else {
            general.append(field);
        }
    }

    auto* generalTab = new QWidget(m_tabs);
    generalTab->setObjectName(QStringLiteral("TabSheetKindGeneral"));
    auto* generalLayout = new QVBoxLayout(generalTab);
    generalLayout->setContentsMargins(0, 0, 0, 0);
    if (kind == ProtoKind::Scenery) {
        auto* type = new QLabel(Msg::Text(Msg::KindSceneryType).arg(SubtypeName(kind, subtype)), generalTab);
        type->setObjectName(QStringLiteral("LabelKindSubtype"));
        type->setContentsMargins(6, 6, 6, 0);
        generalLayout->addWidget(type);
    }
    generalLayout->addWidget(FieldGrid(general, 2, generalTab));
    auto* lower = new QHBoxLayout;
    m_pictureLabels.clear();
    // Called here with no bytes, just to learn how many pictures the kind has, with their names
    // and sizes. Refresh asks again with the item's bytes and fills the labels. Without a picture
    // source there are no labels, and Refresh then does not call it.
    for (const Picture& picture : m_pictures ? m_pictures(kind, {}) : QList<Picture>()) {
        auto* label = new QLabel(generalTab);
        label->setObjectName(QLatin1String(picture.objectName));
        label->setFixedSize(picture.image.size());
        lower->addWidget(label, 0, Qt::AlignTop);
        m_pictureLabels.append(label);
    }
    lower->addStretch();
    generalLayout->addLayout(lower);
    generalLayout->addStretch();
    m_tabs->addTab(generalTab, Msg::Text(Msg::KindGeneralTab));
    // This tab and the ones below are added only if some field belongs on them.
    if (!stats.isEmpty()) {
        QWidget* tab = StatGrid(stats, m_tabs);
        tab->setObjectName(QStringLiteral("TabSheetCritterStats"));
        m_tabs->addTab(tab, Msg::Text(Msg::KindStatsTab));
    }
    if (!damage.isEmpty()) {
        QWidget* tab = StatGrid(damage, m_tabs);
        tab->setObjectName(QStringLiteral("TabSheetCritterDamage"));
        m_tabs->addTab(tab, Msg::Text(Msg::KindDamageTab));
    }
    if (!skills.isEmpty()) {
        QWidget* tab = FieldGrid(skills, 2, m_tabs);
        tab->setObjectName(QStringLiteral("TabSheetCritterSkills"));
        m_tabs->addTab(tab, Msg::Text(Msg::KindSkillsTab));
    }
    if (!flagGroups.isEmpty()) {
        QWidget* tab = FlagGroups(flagGroups, m_tabs);
        tab->setObjectName(QStringLiteral("TabSheetKindFlags"));
        m_tabs->addTab(tab, Msg::Text(Msg::KindFlagsTab));
    }
    m_tabs->show(); // built while the panel may be on show already
}

// Makes a field's control, wires it by its widget type and enters it in m_controls, through which
// Refresh fills it and TakeTexts reads it. The handlers and the list keep the field's address, so
// `field` must outlive the control.
QWidget* KindPage::MakeControl(const ItemField& field, QWidget* parent) {
    QWidget* widget = NewFieldControl(field, parent);
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        // A click is complete in itself, so it is taken at once. setChecked does not emit clicked,
        // so Refresh cannot set this off.
        connect(box, &QCheckBox::clicked, this, [this, &field, box] { Take({&field, box}); });
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
        // A row is chosen, or a number typed where no row names the value (a FID of another
        // type, a map the game's list lacks, a list the game has no file for).
        list->setEditable(true);
        // Otherwise Enter would add the typed text as a new row, and the box's rows would no
        // longer match the list's, which Take relies on when it passes the row's index.
        list->setInsertPolicy(QComboBox::NoInsert);
        list->completer()->setCompletionMode(QCompleter::PopupCompletion);
        // Typing a part from the middle of a row's text finds it too.
        list->completer()->setFilterMode(Qt::MatchContains);
        list->lineEdit()->installEventFilter(m_undoKeys);
        connect(list, &QComboBox::activated, this, [this, &field, list] { Take({&field, list}); });
        connect(list->lineEdit(), &QLineEdit::textEdited, this, &KindPage::Edited);
        // After a row is chosen the box already shows ListText, so leaving it takes nothing a
        // second time.
        connect(list->lineEdit(), &QLineEdit::editingFinished, this, [this, &field, list] {
            if (m_sheet && m_item >= 0 && list->currentText() != ListText(field))
                Take({&field, list});
        });
    } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        box->installEventFilter(m_undoKeys);
        // Typing enables the save at once (a disabled button would not take the click that
        // ends the typing); the value is taken when the box is left, or by the save.
        connect(box, &QLineEdit::textEdited, this, &KindPage::Edited);
        // Compared with the text Refresh would show, so a box left as it was makes no step.
        connect(box, &QLineEdit::editingFinished, this, [this, &field, box] {
            if (m_sheet && m_item >= 0 && box->text() != BoxText(field, m_sheet->Bytes(m_item)))
                Take({&field, box});
        });
    }
    m_controls.append({&field, widget});
    return widget;
}

// Fills the grid downwards, then across, a caption and a control taking two grid columns. Five
// fields in 2 columns give 3 rows: field 3 goes to row 0, with its caption in column 2 and its
// control in column 3. With no fields there are 0 rows, but the loop that divides by them does not
// run.
QWidget* KindPage::FieldGrid(const QList<const ItemField*>& fields, int columns, QWidget* parent) {
    auto* widget = new QWidget(parent);
    auto* grid = PageGrid(widget);
    const int rows = int((fields.size() + columns - 1) / columns);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const int row = int(i) % rows;
        const int column = 2 * (int(i) / rows);
        grid->addWidget(FieldCaption(QLatin1String(fields[i]->caption), widget), row, column);
        grid->addWidget(MakeControl(*fields[i], widget), row, column + 1, Qt::AlignLeft);
    }
    for (int column = 0; column < columns; ++column)
        grid->setColumnStretch(2 * column + 1, 1);
    // The row under the last one takes the spare height, which keeps the fields together at the
    // top.
    grid->setRowStretch(rows, 1);
    return widget;
}

QWidget* KindPage::FlagGroups(const QList<std::pair<QString, QList<const ItemField*>>>& groups, QWidget* parent) {
    auto* widget = new QWidget(parent);
    auto* grid = PageGrid(widget);
    // Two boxes to a row: the third group, g = 2, goes to row 1, column 0.
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const auto& [caption, fields] = groups[g];
        auto* box = new QGroupBox(caption, widget);
        // The caption without its spaces ends the name, so "Some Flags" gives GroupBoxSomeFlags.
        box->setObjectName(QStringLiteral("GroupBox") + QString(caption).remove(QLatin1Char(' ')));
        AddFlagWord(*PageGrid(box), fields, [this, box](const ItemField& field) { return MakeControl(field, box); });
        grid->addWidget(box, int(g / 2), int(g % 2), Qt::AlignTop);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(int((groups.size() + 1) / 2), 1);
    return widget;
}

// Lays out stats as rows of base, bonus and total in two groups side by side, the second with a
// column for derived values where there are some. The bonus fields were left out by Build and are
// looked up here.
QWidget* KindPage::StatGrid(const QList<const ItemField*>& stats, QWidget* parent) {
    auto* widget = new QWidget(parent);
    auto* grid = PageGrid(widget);
    // Two groups side by side: the first half and the second; where some are derived, the
    // SPECIAL, age and gender first, then the stats that follow from them (from max hit points
    // to poison resistance) with a column of the rules' values, which only they need.
    const auto derived = [](const ItemField* stat) { return DerivedColumn::IsDerived(*stat); };
    // `first` and `last` may be dereferenced only when `derives` is true; the test further down
    // keeps to that.
    const auto first = std::find_if(stats.begin(), stats.end(), derived);
    const auto last = std::find_if(stats.rbegin(), stats.rend(), derived);
    const bool derives = first != stats.end();
    std::array<QList<const ItemField*>, 2> groups;
    for (qsizetype i = 0; i < stats.size(); ++i) {
        // The range decides, not IsDerived itself: with derived stats from offset 100 to 160, a
        // stat at 130 joins the second group even if it is not derived, and one at 164 stays in
        // the first. With none derived the list is halved, and 7 stats split into 4 and 3.
        const int offset = stats[i]->field.offset;
        const bool second =
            derives ? offset >= (*first)->field.offset && offset <= (*last)->field.offset : i >= (stats.size() + 1) / 2;
        groups[second ? 1 : 0].append(stats[i]);
    }
    const int rows = int(std::max(groups[0].size(), groups[1].size()));
    // The full list, since `stats` holds the base fields alone.
    const QList<const ItemField*> all = KindFieldsOf(m_builtKind, m_builtSubtype);
    for (int group = 0; group < 2; ++group) {
        const int column = 4 * group;
        grid->addWidget(Heading(Msg::Text(Msg::KindBase), widget), 0, column + 1);
        grid->addWidget(Heading(Msg::Text(Msg::KindBonus), widget), 0, column + 2);
        grid->addWidget(Heading(Msg::Text(Msg::KindTotal), widget), 0, column + 3);
        if (derives && group == 1)
            grid->addWidget(Heading(Msg::Text(Msg::KindDerived), widget), 0, column + 4);
        for (qsizetype i = 0; i < groups[group].size(); ++i) {
            const ItemField& base = *groups[group][i];
            const ItemField* bonus = nullptr;
            // The bonus is the field at the very place totalWith names. The width is compared as
            // well, so that a field of another size at the same offset is not taken for it.
            for (const ItemField* field : all)
                if (field->field.offset == base.totalWith.offset && field->field.width == base.totalWith.width)
                    bonus = field;
            const int row = 1 + int(i);
            grid->addWidget(FieldCaption(QLatin1String(base.caption), widget), row, column);
            QWidget* baseBox = MakeControl(base, widget);
            baseBox->setFixedWidth(StatBoxWidth);
            grid->addWidget(baseBox, row, column + 1);
            if (bonus) {
                QWidget* bonusBox = MakeControl(*bonus, widget);
                bonusBox->setFixedWidth(StatBoxWidth);
                grid->addWidget(bonusBox, row, column + 2);
            }
            auto* total = new QLabel(widget);
            // The control's name without its first four characters, after "LabelTotal".
            total->setObjectName(QLatin1String("LabelTotal") + QLatin1String(base.control).mid(4));
            total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            total->setMinimumWidth(StatBoxWidth / 2 + 4);
            grid->addWidget(total, row, column + 3);
            // A stat whose bonus was not found keeps an empty total, as Refresh fills just the
            // entries in m_totals.
            if (bonus)
                m_totals.append({&base, bonus, total});
            if (DerivedColumn::IsDerived(base))
                grid->addWidget(m_derived.AddLabel(base, widget), row, column + 4);
        }
    }
    if (derives) {
        QPushButton* recompute = m_derived.AddButton(widget);
        connect(recompute, &QPushButton::clicked, this, &KindPage::BitBtnRecomputeDerivedClick);
        // Row 0 holds the headings and rows 1 to `rows` the stats, so the button goes into the
        // next one.
        grid->addWidget(recompute, rows + 1, 0, 1, 4, Qt::AlignLeft);
    }
    // The second group ends at column 8 with the derived values, so column 9 is free to take the
    // spare width.
    grid->setColumnStretch(9, 1);
    grid->setRowStretch(rows + 2, 1);
    return widget;
}

// Points the page at an item and fills it. A null sheet or an index out of range becomes -1, which
// the other methods read as no item.
void KindPage::Show(ItemSheet* sheet, qsizetype item) {
    m_sheet = sheet;
    m_item = sheet && item >= 0 && item < sheet->Items().size() ? item : -1;
    const bool loaded = m_item >= 0 && m_sheet->Items()[m_item].IsLoaded();
    if (m_sheet) {
        const ProtoKind kind = m_sheet->Kind();
        // The subtype is read from the bytes, so they must be loaded. For an item that is not, the
        // tabs of the same kind stay as they are, and another kind starts with subtype 0.
        Build(kind, loaded ? SubtypeOf(kind, m_sheet->Bytes(m_item)) : m_builtKind == kind ? m_builtSubtype : 0);
    }
    Refresh();
}

// Copies the sheet's state into the widgets and writes nothing back. Text typed but not taken is
// overwritten, so callers that need it run TakeTexts first.
void KindPage::Refresh() {
    const bool loaded = m_item >= 0 && m_sheet->Items()[m_item].IsLoaded();
    // The stored subtype may have changed since the tabs were built, and another subtype can have
    // other fields.
    if (loaded && SubtypeOf(m_sheet->Kind(), m_sheet->Bytes(m_item)) != m_builtSubtype) {
        Build(m_sheet->Kind(), SubtypeOf(m_sheet->Kind(), m_sheet->Bytes(m_item)));
    }
    {
        // Without the blockers, the message shown for an item that is not loaded would differ from
        // its description and be announced as an edit.
        const QSignalBlocker quietName(m_name);
        const QSignalBlocker quietDescription(m_description);
        if (m_item < 0) {
            m_name->clear();
            m_description->clear();
            m_pid->clear();
            m_pid->setToolTip({});
        } else if (!loaded) {
            // Why it is not loaded, where its description would be; nothing of it can be edited.
            const GameItem& item = m_sheet->Items()[m_item];
            m_name->setText(m_sheet->Name(m_item));
            m_description->setPlainText(Msg::Text(Msg::KindNotLoaded).arg(item.fileName, item.problem));
            m_pid->clear();
            m_pid->setToolTip({});
        } else {
            m_name->setText(m_sheet->Name(m_item));
            m_description->setPlainText(m_sheet->Description(m_item));
            const qint32 pid = FieldValue(m_sheet->Bytes(m_item), ProtoLayout::Common::Pid);
            m_pid->setText(PidText(*m_sheet, pid));
            // The tooltip gives the number both ways, such as 16777217 (0x01000001).
            m_pid->setToolTip(QStringLiteral("%1 (%2)").arg(pid).arg(Hex(pid)));
        }
    }
    for (QWidget* widget : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_description)})
        widget->setEnabled(loaded);
    if (m_tabs)
        m_tabs->setEnabled(loaded);
    const QColor text = m_panel.palette().color(QPalette::WindowText);
    // Called before the early return, so that the derived column also learns when there is nothing
    // to show.
    m_derived.Show(loaded ? &m_sheet->Bytes(m_item) : nullptr, text);
    if (!loaded)
        return;
    const QByteArray& bytes = m_sheet->Bytes(m_item);
    const ItemLists& lists = m_sheet->Lists();
    for (const Control& control : m_controls) {
        const QSignalBlocker quiet(control.widget);
        if (auto* box = qobject_cast<QCheckBox*>(control.widget)) {
            box->setChecked(ColumnValue(*control.field, bytes, lists).text == QLatin1String("1"));
        } else if (auto* list = qobject_cast<QComboBox*>(control.widget)) {
            const QStringList rows = lists.ShownRows(ListName(*control.field));
            // The count alone decides whether the rows are put in again. Blank rows stay in,
            // unlike in the table's editor, so that a row's index here is its index in the list.
            if (list->count() != rows.size()) {
                list->clear();
                list->addItems(rows);
            }
            const int row = ShownRow(*control.field);
            list->setCurrentIndex(row);
            // Index -1 leaves the box empty, so the stored number is written in its place.
            if (row < 0)
                list->setEditText(ListText(*control.field));
            list->setToolTip(ShownColumnText(*control.field, bytes, lists));
        } else if (auto* box = qobject_cast<QLineEdit*>(control.widget)) {
            box->setText(BoxText(*control.field, bytes));
        }
    }
    if (!m_pictureLabels.isEmpty()) {
        // Pictures are matched to labels by position, so the source must give them in the order it
        // gave Build. If the counts differ, the extra ones are skipped.
        const QList<Picture> pictures = m_pictures(m_sheet->Kind(), bytes);
        for (qsizetype i = 0; i < pictures.size() && i < m_pictureLabels.size(); ++i)
            m_pictureLabels[i]->setPixmap(QPixmap::fromImage(pictures[i].image));
    }
    for (const Total& total : m_totals) {
        // With limits of 1 to 10, a base of 8 and a bonus of 3 make 11, which is shown in the
        // outside colour with the limits as tooltip.
        const qint64 sum = Number(*total.base, bytes) + Number(*total.bonus, bytes);
        const bool outside = sum < total.base->totalLow || sum > total.base->totalHigh;
        total.label->setText(QString::number(sum));
        QPalette palette = total.label->palette();
        // The normal colour is set as well, since the label may still be red from the item shown
        // before.
        palette.setColor(QPalette::WindowText, outside ? OutsideColour : text);
        total.label->setPalette(palette);
        total.label->setToolTip(
            outside ? Msg::Text(Msg::KindTotalOutside).arg(total.base->totalLow).arg(total.base->totalHigh) : QString());
    }
}

// Stores one control's value as a step. Refresh then runs whether it was taken or refused, because
// totals, derived values and other widgets can depend on the same bytes.
void KindPage::Take(const Control& control) {
    if (!m_sheet || m_item < 0)
        return;
    try {
        Step([&] {
            // A list passes its row's index while its text is still that row's, which tells apart
            // rows with equal texts. If row 3 was chosen and "12" typed over it, the index can
            // still be 3, but the texts differ and "12" is stored as a value.
            if (auto* box = qobject_cast<QCheckBox*>(control.widget))
                m_sheet->SetValue(m_item, *control.field, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
            else if (auto* list = qobject_cast<QComboBox*>(control.widget);
                     list && list->currentIndex() >= 0 && list->currentText() == list->itemText(list->currentIndex()))
                m_sheet->SetListRow(m_item, *control.field, list->currentIndex());
            else if (list)
                m_sheet->SetValue(m_item, *control.field, list->currentText()); // a row's text or a number
            else if (auto* box = qobject_cast<QLineEdit*>(control.widget))
                m_sheet->SetValue(m_item, *control.field, box->text());
        });
    } catch (const ConversionError& error) {
        Refresh(); // the widget shows the sheet's value again before the reason is said
        Refuse(QLatin1String(control.field->caption), error.Text());
        return;
    }
    Refresh();
    emit Edited();
}

// Stores the derived value in the base field of the stats that differ from it, as one step with a
// text of its own.
void KindPage::BitBtnRecomputeDerivedClick() {
    if (!m_sheet || m_item < 0 || !m_sheet->Items()[m_item].IsLoaded())
        return;
    // Typing not taken yet is a step of its own first, as before an undo.
    if (HasUntakenText() && !TakeTexts())
        return;
    // Names the item in the step's text; a blank name is replaced by the file name.
    QString item = m_sheet->Name(m_item).trimmed();
    if (item.isEmpty())
        item = m_sheet->Items()[m_item].fileName;
    // Worked out once before the first store, so the stores do not affect one another's values.
    const QList<DerivedStat> stats = DerivedStatsOf(m_sheet->Bytes(m_item));
    // Declared outside the try so that the handler can read it, and set just before a value is
    // stored. It points into `stats`, which must therefore outlive it.
    const DerivedStat* storing = nullptr; // the one a refusal names
    try {
        Step(
            [&] {
                for (const DerivedStat& stat : stats)
                    if (stat.Differs()) {
                        storing = &stat;
                        m_sheet->SetValue(m_item, *stat.base, QString::number(stat.derived));
                    }
            },
            Msg::Text(Msg::RecomputeDerivedStep).arg(item));
    } catch (const ConversionError& error) {
        Refresh(); // the step put every value back
        Refuse(QLatin1String(storing->base->caption), error.Text());
        return;
    }
    Refresh();
    emit Edited();
}

// Takes what is still being typed: the fields first, then the name, then the description. Returns
// false at the first refusal, and what was taken before it stays taken. With no item there is
// nothing to take, which counts as success.
bool KindPage::TakeTexts() {
    if (!m_sheet || m_item < 0)
        return true;
    for (const Control& control : m_controls)
        if (const std::optional<QString> typed = UntakenText(control)) {
            try {
                // A step for each field, so that a later refusal does not undo the ones before.
                Step([&] { m_sheet->SetValue(m_item, *control.field, *typed); });
            } catch (const ConversionError& error) {
                Refresh();
                Refuse(QLatin1String(control.field->caption), error.Text());
                return false;
            }
        }
    try {
        Step([&] { m_sheet->SetName(m_item, m_name->text()); });
    } catch (const ConversionError& error) {
        // No Refresh here, so a refused name stays in its box to be corrected. The same goes for
        // the description below.
        Refuse(Msg::Text(Msg::KindName), error.Text());
        return false;
    }
    try {
        Step([&] { m_sheet->SetDescription(m_item, m_description->toPlainText()); });
    } catch (const ConversionError& error) {
        Refuse(Msg::Text(Msg::KindDescription), error.Text());
        return false;
    }
    Refresh();
    emit Edited();
    return true;
}

// The one way from this page into the sheet, so that a change made here is recorded whenever a
// history is set. Callers capture their locals by reference, so `take` must run before this
// returns, and they catch the ConversionError it may throw.
void KindPage::Step(const std::function<void()>& take, const QString& text) {
    if (m_history)
        m_history->Record(*m_sheet, {m_item}, text, take);
    else
        take();
}

// Asks whether TakeTexts would find something new, without taking it. An item that is not loaded
// answers false: its description box holds the reason, which would otherwise pass for typed text.
bool KindPage::HasUntakenText() const {
    if (!m_sheet || m_item < 0 || !m_sheet->Items()[m_item].IsLoaded())
        return false;
    if (m_name->text() != m_sheet->Name(m_item) || m_description->toPlainText() != m_sheet->Description(m_item))
        return true;
    for (const Control& control : m_controls)
        if (UntakenText(control))
            return true;
    return false;
}

int KindPage::ShownRow(const ItemField& field) const {
    // A stored value no row stands for (or an empty one: a number the game's file skips) shows
    // no row, as the item view's lists do, and its number in the row's place.
    const QStringList rows = m_sheet->Lists().Rows(ListName(field));
    const int row = ListRow(field, m_sheet->Bytes(m_item), m_sheet->Lists().ammo);
    return row >= 0 && row < rows.size() && !rows[row].trimmed().isEmpty() ? row : -1;
}

// The text Refresh leaves in a list's box: the row's text, or the number when no row stands for
// the value. The two must agree, or an untouched list would count as typed into.
QString KindPage::ListText(const ItemField& field) const {
    const int row = ShownRow(field);
    return row >= 0 ? m_sheet->Lists().ShownRow(ListName(field), row)
                    : ColumnValue(field, m_sheet->Bytes(m_item), m_sheet->Lists()).text;
}

// Check boxes give no value here, because a click on one is taken at once and leaves nothing
// waiting.
std::optional<QString> KindPage::UntakenText(const Control& control) const {
    if (auto* box = qobject_cast<QLineEdit*>(control.widget);
        box && box->text() != BoxText(*control.field, m_sheet->Bytes(m_item)))
        return box->text();
    if (auto* list = qobject_cast<QComboBox*>(control.widget); list && list->currentText() != ListText(*control.field))
        return list->currentText();
    return std::nullopt;
}

void KindPage::Refuse(const QString& what, const QString& why) {
    emit Refused();
    // Put together now and copied into the timer's call, since another item may be on show when it
    // runs. With `this` as its context, the call is dropped if the page is destroyed first.
    const QString text = Msg::Text(Msg::KindValueRefused).arg(m_sheet->Items()[m_item].fileName, what, why);
    // Said once the widget's own signal has returned: a message box inside it would fight it for focus.
    QTimer::singleShot(0, this, [this, text] { m_messages.ShowMessage(text); });
}
