#pragma once
// Following the connection to the database server where the clerk sees it:
// the status bar says when it is lost and when it is back; a run (a batch,
// an import) stops at the first step that met a lost connection; a register
// whose lists were read on a lost connection is read again when it is
// chosen again.

#include <QtGlobal>
#include <QString>

class QLabel;
class QWidget;

namespace ConnectionWatch {

// The label (a desk's connection label in its status bar) says
// lostStatusText() while the desk's connection is lost and could not be
// opened again, and "Đã kết nối. " as soon as it is open again.
void follow(QLabel *label);
QString lostStatusText();

// Whether a statement met a lost connection (on any road) since the watch
// was made: a step of a run that failed with it seen stops the run there.
class LossWatch
{
public:
    LossWatch();
    bool seen() const;

private:
    quint64 m_start;
};

// Whether a window (a register) shows a list that was last read on a lost
// connection: a list model of the window, or one that a view or a combo box
// of it shows, whose last read failed so; or a window built (buildRegister)
// while a statement met a lost connection, whose failed list may have been
// emptied instead.
bool readOnLostConnection(const QWidget *window);

// Builds a register through make() (which returns the new window) and notes
// whether its reading met a lost connection.
void noteBuilt(QWidget *window, const LossWatch &watch);
template <typename Make>
auto buildRegister(Make make) -> decltype(make())
{
    const LossWatch watch;
    const auto window = make();
    noteBuilt(window, watch);
    return window;
}

// A register kept as the one sub-window of its kind: when its lists were
// read on a lost connection (it was opened while the server was down), it
// is closed without a word (its sub-window deleted, nothing of its state
// saved) so that the desk builds it anew, reading them again, instead of
// showing the empty one it keeps. True when it was dropped. One that holds
// the outcome of a write not known yet (holdsOwedOutcome) is kept: it
// reads and tells it before it goes.
bool dropIfReadOnLostConnection(QWidget *window);
// Said by a window while it holds the outcome of a write not known yet.
void holdsOwedOutcome(QWidget *window, bool holds);

} // namespace ConnectionWatch
