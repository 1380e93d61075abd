/*
 * Checks Navigator's page stack: push shows the new page on top, pop and replaceTop remove pages,
 * and the bottom page is never removed by pop. Pages are plain QWidgets created with new and
 * handed over; QPointer watches whether the navigator has destroyed one, and QTRY_VERIFY allows
 * that destruction to happen later in the event loop.
 */
#include "shell/navigator.h"
#include "../core/test_settings.h"

#include <QPointer>
#include <QtTest>

class TestNavigator : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }
private slots:
    void pushShowsTheNewPageOnTop();
    void popDestroysTheTopAndShowsThePageBeneath();
    void replaceTopDestroysOnlyTheReplacedPage();
    void theBottomPageCannotBePopped();
};

void TestNavigator::pushShowsTheNewPageOnTop()
{
    Navigator navigator;
    auto* home = new QWidget;
    auto* next = new QWidget;
    navigator.push(home);
    navigator.push(next);
    QCOMPARE(navigator.depth(), 2);
    QCOMPARE(navigator.top(), next);
    QCOMPARE(navigator.currentWidget(), next);
}

void TestNavigator::popDestroysTheTopAndShowsThePageBeneath()
{
    Navigator navigator;
    auto* home = new QWidget;
    QPointer<QWidget> next = new QWidget;
    navigator.push(home);
    navigator.push(next);
    navigator.pop();
    QCOMPARE(navigator.depth(), 1);
    QCOMPARE(navigator.currentWidget(), home);
    // Waited for, since the popped page may be deleted later through the event loop rather than at
    // once.
    QTRY_VERIFY(next.isNull());
}

void TestNavigator::replaceTopDestroysOnlyTheReplacedPage()
{
    Navigator navigator;
    QPointer<QWidget> home = new QWidget;
    QPointer<QWidget> first = new QWidget;
    auto* second = new QWidget;
    navigator.push(home);
    navigator.push(first);
    navigator.replaceTop(second);
    QCOMPARE(navigator.depth(), 2);
    QCOMPARE(navigator.currentWidget(), second);
    // The replaced page is destroyed while the page beneath it survives.
    QTRY_VERIFY(first.isNull());
    QVERIFY(!home.isNull());

    // Back from the replacement goes to the page beneath, not to the replaced one.
    navigator.pop();
    QCOMPARE(navigator.currentWidget(), home.data());
}

void TestNavigator::theBottomPageCannotBePopped()
{
    Navigator navigator;
    QPointer<QWidget> home = new QWidget;
    navigator.push(home);
    navigator.pop();
    QCOMPARE(navigator.depth(), 1);
    // Pending events are processed so that a deferred deletion would already have run before the
    // check.
    QCoreApplication::processEvents();
    QVERIFY(!home.isNull());
}

QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
