/*
 * Turns what a handler throws into a message box. The catch clauses run from derived to general,
 * so a FatalError is taken before the QuillonError it derives from: its text is shown, the
 * registered work runs, then the process ends.
 */
#include "platform/ErrorGuard.h"

#include "platform/Errors.h"
#include "platform/Messages.h"

#include <new>

namespace {
std::function<void()> g_beforeFatalEnd;
}

void SetBeforeFatalEnd(std::function<void()> work) { g_beforeFatalEnd = std::move(work); }

void RunGuarded(UiServices& ui, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const ProcessEnded&) {
        // A test's terminator returned: the handler has been cut short, as the real end would.
    } catch (const FatalError& e) {
        ui.ShowMessage(e.Text());
        if (g_beforeFatalEnd) {
            // A QuillonError from the work is shown as a second message and does not stop the end
            // below.
            try {
                g_beforeFatalEnd();
            } catch (const QuillonError& late) {
                ui.ShowMessage(late.Text());
            }
        }
        // The sibling clauses do not cover a throw from inside this one, so ProcessEnded needs its
        // own try.
        try {
            EndProcessAtOnce(ui);
        } catch (const ProcessEnded&) {
        }
    } catch (const QuillonError& e) {
        ui.ShowMessage(e.Text());
    } catch (const std::bad_alloc&) {
        ui.ShowMessage(Msg::Text(Msg::OutOfMemory));
    } catch (const std::exception& e) {
        ui.ShowMessage(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ui.ShowMessage(Msg::Text(Msg::UnknownError));
    }
}
