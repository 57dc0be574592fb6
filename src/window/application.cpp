#include "window/application.h"
#include "window/appearance.h"
#include "window/buildinfo.h"
#include "window/clicklabel.h"
#include "window/messagebox.h"
#include "window/pageaccessible.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// All of the command line Qt sees. QApplication keeps references to both for its lifetime.
int commandLineCount = 1;
char programName[] = "vexilo";
char *commandLine[] = {programName, nullptr};

} // namespace

Application::Application()
    : QApplication(commandLineCount, commandLine)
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

bool modalBoxOpen()
{
    return QApplication::activeModalWidget() != nullptr;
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
