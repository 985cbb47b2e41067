#pragma once

#include "windows/AuxiliaryWindow.h"
#include "windows/CatalogueHost.h"

#include <QByteArray>

#include <memory>
#include <optional>

namespace Ui {
class TForm_edit_msg;
}
class QPlainTextEdit;
class QPushButton;
class MessageSink;
class UiServices;

// The message-file editor: proto.msg as plain text. "OK" saves it and rebuilds the main
// window's lists that come from the message files; "Cancel" (or Esc) discards the edits. The
// main window is disabled while it is open, and every opening loads the file afresh.
class TForm_edit_msg : public AuxiliaryWindow {
    Q_OBJECT
public:
    TForm_edit_msg(CatalogueHost& host, UiServices& ui);
    ~TForm_edit_msg() override;

    QPlainTextEdit* RichEdit_msg() const;
    QPushButton* BitBtn1() const;
    QPushButton* BitBtn2() const;

    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CatalogueHost& m_host;
    UiServices& m_ui;
    std::unique_ptr<Ui::TForm_edit_msg> m_form;
    // False when the file could not be loaded: then "OK" must not replace it with this text.
    bool m_loaded = false;
};

// The one editor window there is, or null.
inline TForm_edit_msg* EditMsgReference = nullptr;

// proto.msg as the game loads it (read through the load order), or nothing when no layer has it.
std::optional<QByteArray> ReadProtoMessage(MessageSink& messages);
