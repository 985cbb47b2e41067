#pragma once

#include "windows/AuxiliaryWindow.h"

#include <memory>

namespace Ui {
class TForm_Readme;
}
class MessageSink;
class QPlainTextEdit;
class QPushButton;

// The read-me window: readme.txt from the current folder, read-only. The main window is
// disabled while it is open and enabled again however it closes.
class TForm_Readme : public AuxiliaryWindow {
    Q_OBJECT
public:
    TForm_Readme(QWidget& mainWindow, MessageSink& messages);
    ~TForm_Readme() override;

    QPlainTextEdit* RichEdit1() const;
    QPushButton* BitBtn1() const;

    void FormCreate();
    void BitBtn1Click();

private:
    MessageSink& m_messages;
    std::unique_ptr<Ui::TForm_Readme> m_form;
};

// The one read-me window there is, or null.
inline TForm_Readme* ReadmeReference = nullptr;

// The read-me's bare name: it is looked for in the current folder.
inline constexpr char ReadmeFileName[] = "readme.txt";

// The read-me: readme.txt in the current folder, as always; else the one installed with the
// program (share/quillon/ beside its bin/ folder); empty when there is none.
QString ReadmePath();
