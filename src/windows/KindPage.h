#pragma once

#include "exchange/ItemSheet.h"
#include "windows/DerivedColumn.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class MessageSink;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QWidget;
class SheetHistory;

// The page of one prototype of a kind beside the items (a critter, a scenery ...), built into
// the main window's panel: its name, description and every field of its kind's table, each in
// the widget its `control` names, laid out for the kind (a critter's stats with base, bonus and
// total side by side, and beside those the game derives the value its rules give). Values are shown and taken through the sheet, with the checks every view
// shares; a refused value is said and its widget shows the sheet's value again.
class KindPage : public QObject {
    Q_OBJECT
public:
    KindPage(QWidget& panel, MessageSink& messages);

    // The pictures of a prototype (a critter's art and head), each shown by a label of that
    // objectName, drawn by the window that knows where the art lies. Asked with no bytes while
    // the page is built: the kind's labels and their sizes.
    struct Picture {
        const char* objectName;
        QImage image;
    };
    using Pictures = std::function<QList<Picture>(ProtoKind kind, const QByteArray& bytes)>;
    void SetPictures(Pictures pictures) { m_pictures = std::move(pictures); }
    // Where each value taken becomes a step (Edit > Undo / Redo).
    void SetHistory(SheetHistory& history) { m_history = &history; }

    // Shows prototype `item` of `sheet` (which outlives the showing); a negative item shows nothing.
    void Show(ItemSheet* sheet, qsizetype item);
    // The values the widgets hold now, taken into the sheet (the description is taken here, not
    // as it is typed). False, with the reason said, when one is refused.
    bool TakeTexts();
    // Whether a box, the name or the description holds typing not taken into the sheet yet.
    bool HasUntakenText() const;

signals:
    // The user changed a value of the prototype on view, or is typing one.
    void Edited();
    // A value was refused and its widget shows the sheet's value again.
    void Refused();
    void SaveClicked();

private:
    struct Control {
        const ItemField* field;
        QWidget* widget;
    };
    struct Total {
        const ItemField* base;
        const ItemField* bonus;
        QLabel* label;
    };
    void Build(ProtoKind kind, int subtype);
    QWidget* MakeControl(const ItemField& field, QWidget* parent);
    QWidget* StatGrid(const QList<const ItemField*>& stats, QWidget* parent);
    QWidget* FieldGrid(const QList<const ItemField*>& fields, int columns, QWidget* parent);
    // The flag words' fields, a box for each word's group.
    QWidget* FlagGroups(const QList<std::pair<QString, QList<const ItemField*>>>& groups, QWidget* parent);
    void Refresh();
    // A list's row that shows the prototype's value (-1: none does), and the text it shows: the
    // row's, else the value's number.
    int ShownRow(const ItemField& field) const;
    QString ListText(const ItemField& field) const;
    // What a box or a list holds typed and not taken yet.
    std::optional<QString> UntakenText(const Control& control) const;
    void Take(const Control& control);
    // Stores every derived stat whose base differs from the rules' value, as one step.
    void BitBtnRecomputeDerivedClick();
    // Runs `take` on the prototype on view as a step of the history, named `text` or by the
    // field it changed.
    void Step(const std::function<void()>& take, const QString& text = {});
    void Refuse(const QString& what, const QString& why);

    QWidget& m_panel;
    MessageSink& m_messages;
    SheetHistory* m_history = nullptr;
    QObject* m_undoKeys = nullptr;
    ItemSheet* m_sheet = nullptr;
    qsizetype m_item = -1;
    ProtoKind m_builtKind = ProtoKind::Items;
    int m_builtSubtype = -1;

    QLineEdit* m_name = nullptr;
    QTextEdit* m_description = nullptr;
    QLineEdit* m_pid = nullptr;
    QPushButton* m_save = nullptr;
    QPointer<QTabWidget> m_tabs;
    QList<QLabel*> m_pictureLabels; // on the General tab, in the order of the pictures
    Pictures m_pictures;
    QList<Control> m_controls;
    QList<Total> m_totals;
    DerivedColumn m_derived;
};
