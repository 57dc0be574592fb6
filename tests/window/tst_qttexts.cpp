// Texts that Qt itself shows, in the program's German: the menus of the memo and its scroll bar.
#include "support/formfixture.h"
#include "support/modalwatcher.h"
#include "window/application.h"

#include <QContextMenuEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Opens the context menu of `widget` as a right click does and returns its entries. Some
// menus run their own loop, others just pop up: the entries are read once the menu is there.
QStringList menuOf(QWidget *widget)
{
    QStringList entries;
    bool read = false;
    const auto readMenu = [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                entries.append(action->text());
        }
        menu->close();
        read = true;
        return true;
    };
    QTimer::singleShot(0, widget, readMenu);
    const QPoint at = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    (void)QTest::qWaitFor([&] { return read || readMenu(); }, 2000);
    return entries;
}

} // namespace

class tst_QtTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void menusAreGerman_data();
    void menusAreGerman();
};

void tst_QtTexts::initTestCase()
{
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(translations + u"/qtbase_de.qm"_s))
        QSKIP("Qt's German translations (qt6-translations-l10n) are not installed");
}

void tst_QtTexts::menusAreGerman_data()
{
    QTest::addColumn<bool>("scrollBar");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::addRow("memo") << false << u"Select All"_s << u"Alles auswählen"_s;
    QTest::addRow("scroll bar") << true << u"Scroll here"_s << u"Hierher scrollen"_s;
}

void tst_QtTexts::menusAreGerman()
{
    QFETCH(bool, scrollBar);
    QFETCH(QString, english);
    QFETCH(QString, german);
    FormFixture f;
    f.show(u"TabSheet1");
    ModalWatcher watcher;
    FormFixture::click(f.answerLabel(u"Label", true));
    auto *memo = f.find<QTextEdit>(u"Memo1");
    QVERIFY(memo->isVisible());

    QWidget *target
        = scrollBar ? static_cast<QWidget *>(memo->verticalScrollBar()) : memo->viewport();
    const QStringList entries = menuOf(target);
    QVERIFY2(!entries.isEmpty(), "a menu opened");
    QVERIFY2(!entries.join(u'|').contains(english), qPrintable(entries.join(u'|')));
    QVERIFY2(entries.join(u'|').remove(u'&').contains(german), qPrintable(entries.join(u'|')));
}

// The program's own application object: it is the one that brings Qt's German texts.
int main(int argc, char **argv)
{
    Application app;
    tst_QtTexts test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_qttexts.moc"
