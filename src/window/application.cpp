#include "window/application.h"
#include "window/appearance.h"
#include "window/buildinfo.h"
#include "window/clicklabel.h"
#include "window/messagebox.h"
#include "window/pageaccessible.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// All of the command line Qt sees. QApplication keeps references to both for its lifetime.
int commandLineCount = 1;
char programName[] = "vexilo";
char *commandLine[] = {programName, nullptr};

// The fixed layout needs the program's font and its light face needs its colours: Qt is told
// not to take fonts and colours from the desktop's theme (qt6ct, for one, would set its font
// once the event loop runs). Said before the application object exists, as Qt requires.
int &withoutDesktopSettings(int &count)
{
    QGuiApplication::setDesktopSettingsAware(false);
    return count;
}

} // namespace

Application::Application()
    : QApplication(withoutDesktopSettings(commandLineCount), commandLine)
{
    setApplicationName(u"vexilo"_s);
    setApplicationDisplayName(applicationTitle.toString());
    // Lets the desktop match the window to its menu entry and icon.
    setDesktopFileName(Vexilo::appId.toString());
    setApplicationVersion(Vexilo::version.toString());
    applyAppearance();
    installLinkAccessibility();
    installPageAccessibility();
    // Qt's own texts (the menus of the memo and its scroll bar) in German.
    auto *translator = new QTranslator(this);
    if (translator->load(u"qtbase_de"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

// A theme that sets the application's font or palette all the same, at start or while the
// program runs, has the program's put back.
bool Application::event(QEvent *event)
{
    const bool handled = QApplication::event(event);
    // Putting them back sends the same events again, answered by doing nothing.
    if ((event->type() == QEvent::ApplicationFontChange
            || event->type() == QEvent::ApplicationPaletteChange)
        && !m_puttingBack) {
        m_puttingBack = true;
        applyAppearance();
        m_puttingBack = false;
    }
    return handled;
}

bool modalBoxOpen()
{
    return QApplication::activeModalWidget() != nullptr;
}

void onPress(QAbstractButton *button, const QObject *context, std::function<void()> action)
{
    // Whether the press under way arrived behind a box. Qt merges presses that come while a
    // click is pending, so one flag per button is enough.
    auto behindBox = std::make_shared<bool>(false);
    QObject::connect(
        button, &QAbstractButton::pressed, context, [behindBox] { *behindBox = modalBoxOpen(); });
    QObject::connect(
        button, &QAbstractButton::clicked, context, [behindBox, action = std::move(action)] {
            const bool dropped = *behindBox || modalBoxOpen();
            *behindBox = false;
            if (!dropped)
                action();
        });
}

QString reportText(const QString &failure)
{
    if (failure.isEmpty() || failure.back().unicode() <= u'.')
        return failure;
    return failure + u'.';
}

void reportFailure(QWidget *owner, const QString &failure)
{
    MessageBox::showModal(owner, reportText(failure), MessageBox::Icon::Stop);
}
