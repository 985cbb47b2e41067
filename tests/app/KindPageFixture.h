#pragma once

#include "exchange/ItemSheet.h"
#include "support/RecordingUiServices.h"
#include "windows/KindPage.h"
#include "windows/SheetHistory.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QWidget>

#include <optional>

#include <gtest/gtest.h>

// One prototype of a kind on a page of its own, its values taken as steps of a history.
class KindPageTest : public ::testing::Test {
protected:
    void ShowPrototype(GameItem prototype, const ItemLists& lists) {
        const ProtoKind kind = prototype.kind;
        m_sheet.emplace(QList<GameItem>{std::move(prototype)}, lists, kind);
        m_page.SetHistory(m_history);
        QObject::connect(&m_history, &SheetHistory::Restored, &m_page,
                         [this](ItemSheet* sheet, qsizetype item) { m_page.Show(sheet, item); });
        m_page.Show(&*m_sheet, 0);
    }
    template <typename T> T* Control(const char* name) {
        T* control = m_panel.findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void Type(const char* name, const QString& text) {
        auto* box = Control<QLineEdit>(name);
        box->setText(text);
        emit box->editingFinished();
        QCoreApplication::processEvents(); // a refusal is said once the box's signal has returned
    }
    const QByteArray& Bytes() const { return m_sheet->Bytes(0); }

    QWidget m_panel;
    RecordingUiServices m_ui;
    KindPage m_page{m_panel, m_ui};
    SheetHistory m_history;
    std::optional<ItemSheet> m_sheet;
};
