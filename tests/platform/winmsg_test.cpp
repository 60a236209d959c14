/*
 * Checks MessageHooks, which lets an owner watch Windows-style messages reaching a QWidget. The
 * owner hooks a widget with sc_Subclass and lists messages with sc_AddMessage for a before call,
 * an after call or both. Its callback may mark a message handled with its own result, which keeps
 * the message from the widget. Tests cover the dispatch table, the 32-entry message list, error
 * boxes and log lines, release or destruction during a dispatch, the translation of Qt events into
 * messages, and mouse-leave requests. Error boxes go to ScriptedDialogs and the log to a temporary
 * file, so both can be read back.
 */
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/log.h"
#include "platform/winmsg/message_hooks.h"
#include "platform/winmsg/message_translation.h"
#include "platform/winmsg/mouse_leave.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

constexpr WinMessageId MsgA = WM_USER + 1;
constexpr WinMessageId MsgB = WM_USER + 2;
// Target's own answer; a result of 42 shows that the widget's handling ran.
constexpr LResult OwnResult = 42;

// A window whose own handling of messages can be watched: it answers every WinMessageEvent
// with 42 and counts the Qt mouse presses it gets.
class Target : public QWidget
{
public:
    std::vector<WinMessageId> seen;
    int presses = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == WinMessageEvent::eventType()) {
            auto *message = static_cast<WinMessageEvent *>(event);
            // The id is recorded before answering, so tests can tell whether, and in what order,
            // the widget saw each message.
            seen.push_back(message->message().message);
            message->setResult(OwnResult);
            // Returning true ends the event here; any other event gets the normal QWidget
            // handling.
            return true;
        }
        return QWidget::event(event);
    }
    // Counts presses, to show whether a handled before call kept a press from the widget.
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

struct Call
{
    bool before;
    WinMessageId message;
    // The result as the callback received it, before the test's reaction could change it.
    LResult resultOnEntry;
};

// One owner of hooks with a callback that records its calls and runs a test's reaction.
struct Owner
{
    std::vector<Call> calls;
    std::function<void(bool before, bool &handled, LResult &result, WinMessageId message)> react;
    // The callback records the call first, then raises the user value by one so tests can see it
    // is the hook's own value, and only then runs react, which may be empty and is set after
    // hooking.
    std::unique_ptr<MessageHooks> hooks = std::make_unique<MessageHooks>(
        QStringLiteral("TestOwner"),
        [this](bool before, bool &handled, LResult &result, QWidget *, WinMessageId message, WParam,
               LParam, LParam &userValue) {
            calls.push_back({before, message, result});
            ++userValue;
            if (react) {
                react(before, handled, result, message);
            }
        });
};

class WinMsgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets its own log file in a temporary directory, which logText() reads back.
        ASSERT_TRUE(m_logDir.isValid());
        setLogFilePath(m_logDir.filePath(QStringLiteral("test.log")));
    }
    // An empty path stops logging to the directory that is about to be removed.
    void TearDown() override { setLogFilePath(QString()); }

    QString logText() const
    {
        QFile file(m_logDir.filePath(QStringLiteral("test.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    ScriptedDialogs m_dialogs;
    // Declared after m_dialogs, so the scope is built after the dialogs it sends boxes to and is
    // destroyed before them.
    ScopedDialogs m_scope{m_dialogs};
    QTemporaryDir m_logDir;
};

TEST_F(WinMsgTest, DispatchTable)
{
    struct Row
    {
        const char *name;
        WinMessageId before; // 0: none
        WinMessageId after;
        bool handleBefore;
        LResult beforeResult;
        LResult afterResult;             // -1: leave the result alone
        std::vector<bool> expectedCalls; // before flags, in order
        LResult expectedResult;
        bool widgetSees;
    };
    // Only MsgA is ever sent, so the last row, which lists MsgB alone, expects no callback at all.
    const Row rows[] = {
        {"unlisted message passes through unchanged", 0, 0, false, 0, -1, {}, OwnResult, true},
        {"listed before, not handled", MsgA, 0, false, 0, -1, {true}, OwnResult, true},
        {"before handled keeps the message from the widget",
         MsgA,
         0,
         true,
         7,
         -1,
         {true},
         7,
         false},
        {"before handled without a result returns 0", MsgA, 0, true, 0, -1, {true}, 0, false},
        {"after sees the previous result unchanged",
         0,
         MsgA,
         false,
         0,
         -1,
         {false},
         OwnResult,
         true},
        {"after replaces the result", 0, MsgA, false, 0, 99, {false}, 99, true},
        {"before and after, not handled", MsgA, MsgA, false, 0, 99, {true, false}, 99, true},
        {"handled before skips the after call", MsgA, MsgA, true, 7, 99, {true}, 7, false},
        {"all messages before", ALL_MESSAGES, 0, false, 0, -1, {true}, OwnResult, true},
        {"another message listed", MsgB, MsgB, false, 0, 99, {}, OwnResult, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Target target;
        Owner owner;
        // A fresh widget and owner for each row keep hooks and recorded calls from leaking between
        // rows.
        ASSERT_TRUE(owner.hooks->sc_Subclass(&target));
        if (row.before) {
            owner.hooks->sc_AddMessage(&target, row.before, MSG_BEFORE);
        }
        if (row.after) {
            owner.hooks->sc_AddMessage(&target, row.after, MSG_AFTER);
        }
        owner.react = [&](bool before, bool &handled, LResult &result, WinMessageId) {
            if (before) {
                if (row.handleBefore) {
                    handled = true;
                    result = row.beforeResult;
                }
            } else {
                // An after call comes only once the widget has answered, so the result it receives
                // is the widget's 42.
                EXPECT_EQ(result, OwnResult);
                if (row.afterResult >= 0) {
                    result = row.afterResult;
                }
            }
        };
        // sendWinMessage returns the final result: the before call's result when it handled the
        // message, otherwise the widget's, replaced by any after call that sets one.
        EXPECT_EQ(sendWinMessage(&target, MsgA), row.expectedResult);
        std::vector<bool> befores;
        for (const Call &call : owner.calls) {
            befores.push_back(call.before);
            EXPECT_EQ(call.message, MsgA);
        }
        EXPECT_EQ(befores, row.expectedCalls);
        EXPECT_EQ(!target.seen.empty(), row.widgetSees);
        // No row may raise an error box.
        EXPECT_TRUE(m_dialogs.messages().empty());
    }
}

TEST_F(WinMsgTest, ListArithmetic)
{
    struct Step
    {
        bool add;
        WinMessageId message;
        MessageList::Outcome outcome;
    };
    // fill(n) adds n distinct messages from WM_USER + 100 upward, so fill(32) fills the list.
    auto fill = [](int n) {
        std::vector<Step> steps;
        for (int i = 0; i < n; ++i) {
            steps.push_back(
                {true, WM_USER + 100 + static_cast<WinMessageId>(i), MessageList::Outcome::Done});
        }
        return steps;
    };
    auto with = [](std::vector<Step> steps, std::initializer_list<Step> more) {
        steps.insert(steps.end(), more);
        return steps;
    };
    using O = MessageList::Outcome;
    struct Row
    {
        const char *name;
        std::vector<Step> steps;
        int count;
        std::vector<WinMessageId> matching;
        std::vector<WinMessageId> notMatching;
    };
    // A count of -1 marks a list that matches every message. A slot freed while the list is not
    // full is reused. After a removal from a full list, the count stays at 32 and the next add
    // still overflows.
    const Row rows[] = {
        {"adding one message to all messages narrows the list",
         {{true, ALL_MESSAGES, O::Done}, {true, 0x200, O::Done}},
         1,
         {0x200},
         {0x201}},
        {"deleting one message from all messages is not found",
         {{true, ALL_MESSAGES, O::Done}, {false, 0x200, O::NotFound}},
         -1,
         {0x200, 0x2A3},
         {}},
        {"a freed slot is reused",
         {{true, 1, O::Done},
          {true, 2, O::Done},
          {true, 3, O::Done},
          {false, 2, O::Done},
          {true, 4, O::Done}},
         3,
         {1, 3, 4},
         {2}},
        {"a duplicate add is a no-op", {{true, 5, O::Done}, {true, 5, O::Done}}, 1, {5}, {}},
        {"the 33rd message overflows", with(fill(32), {{true, 7, O::Overflow}}), 32, {}, {7}},
        {"a full list refuses a message it holds",
         with(fill(32), {{true, WM_USER + 100, O::Overflow}}),
         32,
         {WM_USER + 100},
         {}},
        {"a full list refuses even when a slot is free again",
         with(fill(32), {{false, WM_USER + 101, O::Done}, {true, 7, O::Overflow}}),
         32,
         {},
         {7, WM_USER + 101}},
        {"deleting all messages empties",
         {{true, 5, O::Done}, {false, ALL_MESSAGES, O::Done}},
         0,
         {},
         {5}},
        {"deleting a message never added", {{false, 9, O::NotFound}}, 0, {}, {9}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MessageList list;
        for (const Step &step : row.steps) {
            // Each step's outcome is checked in order, so a wrong intermediate result is reported
            // even when the final state matches.
            EXPECT_EQ(step.add ? list.add(step.message) : list.remove(step.message), step.outcome);
        }
        EXPECT_EQ(list.count(), row.count);
        for (WinMessageId message : row.matching) {
            EXPECT_TRUE(list.matches(message)) << message;
        }
        for (WinMessageId message : row.notMatching) {
            EXPECT_FALSE(list.matches(message)) << message;
        }
    }
}

TEST_F(WinMsgTest, ErrorTexts)
{
    struct Row
    {
        const char *name;
        std::function<void(MessageHooks &, QWidget &)> act;
        QString routine;
        QString text;
    };
    // Each row must raise exactly one box. Its title is "Error in ", the owner name, a dot and the
    // routine; its text ends in a dot; and the log holds a line with the same routine and text.
    const Row rows[] = {
        {"null window", [](MessageHooks &h, QWidget &) { h.sc_Subclass(nullptr); }, "sc_Subclass",
         "Invalid window handle"},
        {"hooked twice",
         [](MessageHooks &h, QWidget &w) {
             h.sc_Subclass(&w);
             h.sc_Subclass(&w);
         },
         "sc_Subclass", "Window handle is already subclassed"},
        {"release before any hook", [](MessageHooks &h, QWidget &w) { h.sc_UnSubclass(&w); },
         "sc_UnSubclass", "Window handle isn't subclassed"},
        {"add before any hook", [](MessageHooks &h, QWidget &w) { h.sc_AddMessage(&w, WM_PAINT); },
         "zMap_hWnd", "Subclassing hasn't been started"},
        {"add to a window not hooked",
         [](MessageHooks &h, QWidget &w) {
             QWidget other;
             h.sc_Subclass(&w);
             h.sc_AddMessage(&other, WM_PAINT);
         },
         "zMap_hWnd", "Window handle isn't subclassed"},
        {"any operation after releasing all",
         [](MessageHooks &h, QWidget &w) {
             h.sc_Subclass(&w);
             h.sc_UnSubclassAll();
             h.sc_UserParam(&w);
         },
         "zMap_hWnd", "Subclassing hasn't been started"},
        {"overflow",
         [](MessageHooks &h, QWidget &w) {
             h.sc_Subclass(&w);
             // 33 messages into 32 slots, so the last add overflows.
             for (WinMessageId m = 1; m <= 33; ++m) {
                 h.sc_AddMessage(&w, m, MSG_AFTER);
             }
         },
         "zAddMsg",
         "Message table overflow. Either increase the value of Const MSG_ENTRIES or use "
         "ALL_MESSAGES instead of specific message values"},
        {"deleting a message not listed",
         [](MessageHooks &h, QWidget &w) {
             h.sc_Subclass(&w);
             // 512 is 0x200, which the text shows as &H200.
             h.sc_DelMessage(&w, 512);
         },
         "zDelMsg", "Message &H200 not found in table"},
        {"deleting one message from all messages",
         [](MessageHooks &h, QWidget &w) {
             h.sc_Subclass(&w);
             h.sc_AddMessage(&w, ALL_MESSAGES, MSG_BEFORE);
             // Deleting one message from ALL_MESSAGES is refused, as in the list test.
             h.sc_DelMessage(&w, 0x2A3, MSG_BEFORE);
         },
         "zDelMsg", "Message &H2A3 not found in table"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has its own dialogs, so it counts only its own box.
        ScriptedDialogs dialogs;
        ScopedDialogs scope(dialogs);
        QWidget window;
        // An owner named GelButton with a callback that does nothing; the name prefixes every
        // title and log line of the rows.
        MessageHooks hooks(
            QStringLiteral("GelButton"),
            [](bool, bool &, LResult &, QWidget *, WinMessageId, WParam, LParam, LParam &) {});
        row.act(hooks, window);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const MessageRequest &box = dialogs.messages().front();
        EXPECT_EQ(box.title, "Error in GelButton." + row.routine);
        EXPECT_EQ(box.text, row.text + ".");
        EXPECT_EQ(box.icon, MessageIcon::Warning);
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
        EXPECT_TRUE(logText().contains(" ERROR GelButton." + row.routine + ": " + row.text + "\n"));
    }
}

TEST_F(WinMsgTest, MissingCallbackRefusesTheHook)
{
    QWidget window;
    // Without a callback the hook is refused at sc_Subclass, with one box.
    MessageHooks hooks(QStringLiteral("TestOwner"), nullptr);
    EXPECT_FALSE(hooks.sc_Subclass(&window));
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    EXPECT_EQ(m_dialogs.messages().front().text, "Callback method not found.");
}

TEST_F(WinMsgTest, ErrorBoxesCanBeSwitchedOffButStillLog)
{
    QWidget window;
    Owner owner;
    owner.hooks->setShowErrors(false);
    // Adding a message before any sc_Subclass is an error; with boxes switched off it only reaches
    // the log.
    owner.hooks->sc_AddMessage(&window, WM_PAINT);
    EXPECT_TRUE(m_dialogs.messages().empty());
    EXPECT_TRUE(logText().contains("TestOwner.zMap_hWnd: Subclassing hasn't been started"));
}

TEST_F(WinMsgTest, DoubleHookLeavesTheFirstHookWorking)
{
    Target target;
    Owner owner;
    // User value 10 is given to the hook.
    ASSERT_TRUE(owner.hooks->sc_Subclass(&target, 10));
    owner.hooks->sc_AddMessage(&target, MsgA, MSG_AFTER);
    // The second hook on the same widget fails and must leave the first one working.
    EXPECT_FALSE(owner.hooks->sc_Subclass(&target, 20));
    sendWinMessage(&target, MsgA);
    // One dispatch ran one callback, which raised the user value from 10 to 11.
    EXPECT_EQ(owner.calls.size(), 1u);
    // The callback's user value is the hook's own, by reference.
    EXPECT_EQ(owner.hooks->sc_UserParam(&target), 11);
}

TEST_F(WinMsgTest, ReleaseInsideTheBeforeCallStopsEveryLaterCallback)
{
    Target target;
    Owner owner;
    owner.hooks->sc_Subclass(&target);
    owner.hooks->sc_AddMessage(&target, MsgA, MSG_BEFORE_AND_AFTER);
    owner.react = [&](bool, bool &, LResult &, WinMessageId) {
        // The hook is released from inside the before call.
        owner.hooks->sc_UnSubclass(&target);
    };
    // The widget still answers, so the sender gets 42.
    EXPECT_EQ(sendWinMessage(&target, MsgA), OwnResult);
    ASSERT_EQ(owner.calls.size(), 1u); // the before call; no after call
    EXPECT_EQ(target.seen.size(), 1u); // the widget still got its message
    EXPECT_FALSE(owner.hooks->isSubclassed(&target));

    // Once the hook is released, a later message reaches only the widget.
    sendWinMessage(&target, MsgA);
    EXPECT_EQ(owner.calls.size(), 1u);
    EXPECT_EQ(target.seen.size(), 2u);
}

TEST_F(WinMsgTest, ReleaseDuringNestedDispatchTakesEffectAtItsEnd)
{
    Target target;
    Owner owner;
    owner.hooks->sc_Subclass(&target);
    owner.hooks->sc_AddMessage(&target, MsgA, MSG_BEFORE_AND_AFTER);
    owner.hooks->sc_AddMessage(&target, MsgB, MSG_BEFORE_AND_AFTER);
    owner.react = [&](bool before, bool &, LResult &, WinMessageId message) {
        if (before && message == MsgA) {
            sendWinMessage(&target, MsgB); // nested: the window sends itself a message
        } else if (before && message == MsgB) {
            // The release happens while both dispatches are still running.
            owner.hooks->sc_UnSubclass(&target);
        }
    };
    EXPECT_EQ(sendWinMessage(&target, MsgA), OwnResult);
    // before A, before B; then nothing: neither after call, although both were listed.
    ASSERT_EQ(owner.calls.size(), 2u);
    EXPECT_EQ(owner.calls[1].message, MsgB);
    // MsgB reaches the widget first because it is sent from inside MsgA's before call; MsgA
    // reaches the widget after that.
    EXPECT_EQ(target.seen, (std::vector<WinMessageId>{MsgB, MsgA}));
}

TEST_F(WinMsgTest, NoCallbackForAMessageQueuedBeforeTheRelease)
{
    Target target;
    Owner owner;
    owner.hooks->sc_Subclass(&target);
    owner.hooks->sc_AddMessage(&target, MsgA, MSG_BEFORE_AND_AFTER);
    // The message is posted, not sent, so it waits in the queue until sendPostedEvents.
    postWinMessage(&target, MsgA);
    owner.hooks->sc_UnSubclass(&target);
    QCoreApplication::sendPostedEvents(&target);
    // The release before delivery means the queued message gets no callback, although the widget
    // still handles it.
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(target.seen.size(), 1u);
}

TEST_F(WinMsgTest, RehookInsideADispatchIsNotUndoneByTheOldHook)
{
    Target target;
    Owner owner;
    owner.hooks->sc_Subclass(&target);
    owner.hooks->sc_AddMessage(&target, MsgA, MSG_BEFORE);
    bool rehooked = false;
    owner.react = [&](bool, bool &, LResult &, WinMessageId) {
        if (!rehooked) {
            rehooked = true;
            owner.hooks->sc_UnSubclass(&target);
            ASSERT_TRUE(owner.hooks->sc_Subclass(&target));
            owner.hooks->sc_AddMessage(&target, MsgA, MSG_BEFORE);
        }
    };
    sendWinMessage(&target, MsgA);
    // Runs pending deferred deletions before the second message, so whatever the release queued
    // for deletion is gone by then.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sendWinMessage(&target, MsgA);
    // One call from the old hook, exactly one from the new one.
    EXPECT_EQ(owner.calls.size(), 2u);
    // Neither the release nor the new hook raised an error box.
    EXPECT_TRUE(m_dialogs.messages().empty());
}

TEST_F(WinMsgTest, OwnerDestroyedBeforeTheWidget)
{
    Target target;
    Owner owner;
    owner.hooks->sc_Subclass(&target);
    owner.hooks->sc_AddMessage(&target, MsgA, MSG_BEFORE_AND_AFTER);
    // The hooks are destroyed while the widget is still hooked.
    owner.hooks.reset();
    // The message then reaches only the widget, which answers 42.
    EXPECT_EQ(sendWinMessage(&target, MsgA), OwnResult);
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(WinMsgTest, OwnerDestroyedInsideItsOwnCallback)
{
    Target target;
    Owner owner;
    owner.hooks->sc_Subclass(&target);
    owner.hooks->sc_AddMessage(&target, MsgA, MSG_BEFORE_AND_AFTER);
    // Destroying the hooks inside the before call skips the after call, and the widget still
    // answers.
    owner.react = [&](bool, bool &, LResult &, WinMessageId) { owner.hooks.reset(); };
    EXPECT_EQ(sendWinMessage(&target, MsgA), OwnResult);
    EXPECT_EQ(owner.calls.size(), 1u);
    sendWinMessage(&target, MsgA);
    EXPECT_EQ(owner.calls.size(), 1u);
}

TEST_F(WinMsgTest, WidgetDestroyedWhileHooked)
{
    Owner owner;
    auto target = std::make_unique<Target>();
    QWidget *address = target.get();
    owner.hooks->sc_Subclass(address);
    // The widget is destroyed while still hooked; releasing all hooks afterwards must raise no
    // box.
    target.reset();
    owner.hooks->sc_UnSubclassAll();
    EXPECT_TRUE(m_dialogs.messages().empty());
}

TEST_F(WinMsgTest, CallOrigProcRunsTheWidgetsOwnHandling)
{
    Target target;
    Owner owner;
    owner.hooks->sc_Subclass(&target);
    owner.hooks->sc_AddMessage(&target, MsgA, MSG_BEFORE);
    owner.react = [&](bool, bool &handled, LResult &result, WinMessageId) {
        // sc_CallOrigProc runs the widget's own handling and returns its 42; the callback adds 1
        // and marks the message handled.
        result = owner.hooks->sc_CallOrigProc(&target, MsgA, 0, 0) + 1;
        handled = true;
    };
    EXPECT_EQ(sendWinMessage(&target, MsgA), OwnResult + 1);
    // The widget saw MsgA once, through sc_CallOrigProc only.
    EXPECT_EQ(target.seen.size(), 1u);
}

TEST_F(WinMsgTest, QtEventsReachHooksAsMessages)
{
    Target target;
    target.resize(40, 20);
    Owner owner;
    owner.hooks->sc_Subclass(&target);
    owner.hooks->sc_AddMessage(&target, WM_LBUTTONDOWN, MSG_BEFORE);
    // The press is handled in the before call, and the release is not listed.
    owner.react = [](bool, bool &handled, LResult &, WinMessageId) { handled = true; };
    QTest::mousePress(&target, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseRelease(&target, Qt::LeftButton, {}, QPoint(3, 4));
    ASSERT_EQ(owner.calls.size(), 1u);
    EXPECT_EQ(owner.calls[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(target.presses, 0); // kept from the widget by the before call
}

TEST_F(WinMsgTest, PressesInChildrenComeAsMouseActivateBeforeThePress)
{
    Target target;
    target.resize(60, 40);
    auto *child = new Target; // takes its presses: none goes on to the parent
    child->setParent(&target);
    child->setGeometry(10, 10, 20, 20);
    Target unrelated;
    Owner owner;
    owner.hooks->sc_Subclass(&target);
    owner.hooks->sc_AddMessage(&target, WM_MOUSEACTIVATE, MSG_BEFORE);
    owner.hooks->sc_AddMessage(&target, WM_LBUTTONDOWN, MSG_BEFORE);

    // A right press in the child gives only WM_MOUSEACTIVATE. The left press on the target gives
    // WM_MOUSEACTIVATE and then WM_LBUTTONDOWN. The unrelated widget is not hooked and gives
    // nothing.
    QTest::mousePress(child, Qt::RightButton, {}, QPoint(3, 4));
    QTest::mouseRelease(child, Qt::RightButton, {}, QPoint(3, 4));
    QTest::mousePress(&target, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseRelease(&target, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mousePress(&unrelated, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseRelease(&unrelated, Qt::LeftButton, {}, QPoint(3, 4));
    std::vector<WinMessageId> messages;
    for (const Call &call : owner.calls) {
        messages.push_back(call.message);
    }
    EXPECT_EQ(messages,
              (std::vector<WinMessageId>{WM_MOUSEACTIVATE, WM_MOUSEACTIVATE, WM_LBUTTONDOWN}));

    // Taken off the list, presses in children send nothing any more.
    owner.calls.clear();
    // WM_LBUTTONDOWN stays listed, but the child takes its press, so nothing reaches the hook.
    owner.hooks->sc_DelMessage(&target, WM_MOUSEACTIVATE, MSG_BEFORE);
    QTest::mousePress(child, Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseRelease(child, Qt::LeftButton, {}, QPoint(3, 4));
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(WinMsgTest, EventTranslation)
{
    const QPointF at(5, -3);
    struct Row
    {
        const char *name;
        std::unique_ptr<QEvent> event;
        std::vector<WinMessage> expected;
    };
    auto mouse = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers modifiers = {}) {
        return std::make_unique<QMouseEvent>(type, at, at, button, buttons, modifiers);
    };
    // makeLParam packs x into the low word and y into the high word, both signed; loWord gives 5
    // and hiWord gives -3, as checked below.
    const LParam where = makeLParam(5, -3);
    std::vector<Row> rows;
    rows.push_back({"move with left and shift",
                    mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier),
                    {{WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, where}}});
    rows.push_back({"move with right and control",
                    mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, Qt::ControlModifier),
                    {{WM_MOUSEMOVE, MK_RBUTTON | MK_CONTROL, where}}});
    rows.push_back({"right press",
                    mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton),
                    {{WM_RBUTTONDOWN, MK_RBUTTON, where}}});
    rows.push_back({"middle release",
                    mouse(QEvent::MouseButtonRelease, Qt::MiddleButton, {}),
                    {{WM_MBUTTONUP, 0, where}}});
    rows.push_back({"left double click",
                    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton),
                    {{WM_LBUTTONDBLCLK, MK_LBUTTON, where}}});
    rows.push_back({"key press with text",
                    std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier,
                                                QStringLiteral("a")),
                    {{WM_KEYDOWN, 0x41, 1}, {WM_CHAR, 'a', 1}}});
    rows.push_back(
        {"enter released",
         std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_Enter, Qt::KeypadModifier),
         {{WM_KEYUP, VK_RETURN, static_cast<LParam>(static_cast<qint32>(0xC0000001u))}}});
    rows.push_back({"auto-repeat release dropped",
                    std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier,
                                                QString(), true),
                    {}});
    // Leave gives no message here; WM_MOUSELEAVE comes through MouseLeaveTracking instead, as the
    // next test shows.
    rows.push_back({"leave is no message", std::make_unique<QEvent>(QEvent::Leave), {}});
    rows.push_back(
        {"focus in", std::make_unique<QFocusEvent>(QEvent::FocusIn), {{WM_SETFOCUS, 0, 0}}});
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(winMessagesFor(row.event.get()), row.expected);
    }
    EXPECT_EQ(loWord(where), 5);
    EXPECT_EQ(hiWord(where), -3);
}

TEST_F(WinMsgTest, OneMouseLeavePerRequest)
{
    Target target;
    Owner owner;
    owner.hooks->sc_Subclass(&target);
    owner.hooks->sc_AddMessage(&target, WM_MOUSELEAVE, MSG_AFTER);
    MouseLeaveTracking tracking;
    // After startUp() with no argument, tracking is available; startUp(false) below leaves nothing
    // pending.
    tracking.startUp();
    ASSERT_TRUE(tracking.trackingAvailable());
    auto leave = [&] {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&target, &event);
    };
    leave();
    EXPECT_TRUE(owner.calls.empty()); // no request, no message

    // Two requests before a leave still make one pending request.
    tracking.TrackMouseLeave(&target);
    tracking.TrackMouseLeave(&target); // asking twice is still one request
    EXPECT_TRUE(isMouseLeavePending(&target));
    leave();
    leave();
    // Only the first leave after the request gives a message, and that leave uses the request up.
    ASSERT_EQ(owner.calls.size(), 1u);
    EXPECT_EQ(owner.calls[0].message, WM_MOUSELEAVE);
    EXPECT_FALSE(isMouseLeavePending(&target));

    MouseLeaveTracking none;
    // With tracking started as unavailable, a request leaves nothing pending.
    none.startUp(false);
    none.TrackMouseLeave(&target);
    EXPECT_FALSE(isMouseLeavePending(&target));
}

TEST_F(WinMsgTest, NoErrorBoxInsideAPaint)
{
    Target target;
    target.resize(30, 30);
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    Owner owner;
    owner.hooks->sc_Subclass(&target);
    owner.hooks->sc_AddMessage(&target, WM_PAINT, MSG_BEFORE);
    size_t boxesDuringPaint = 99;
    bool once = false;
    owner.react = [&](bool, bool &, LResult &, WinMessageId) {
        // Only the first paint call acts, so later repaints add no further boxes.
        if (std::exchange(once, true)) {
            return;
        }
        // MsgB was never listed, so deleting it is an error whose box must not appear while
        // painting.
        owner.hooks->sc_DelMessage(&target, MsgB);
        boxesDuringPaint = m_dialogs.messages().size();
    };
    target.repaint();
    EXPECT_EQ(boxesDuringPaint, 0u);
    // The box appears once the paint has finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_dialogs.messages().size() == 1; }));
    EXPECT_EQ(m_dialogs.messages().front().title, "Error in TestOwner.zDelMsg");
}

} // namespace
