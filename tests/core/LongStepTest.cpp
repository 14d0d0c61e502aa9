// A long step on a worker: its reports reach the waiting side in order, what
// it raises is raised again there, and a "Cancelar" pressed after some
// reports stops it at its next look, as a user's press would.
#include "core/Errors.h"
#include "dialogs/DialogService.h"
#include "dialogs/LongStep.h"
#include "dialogs/ScriptedDialogService.h"
#include <gtest/gtest.h>
#include <thread>

using namespace vx;

namespace {

struct ScriptedScope {
    ScriptedDialogService service;
    DialogServiceScope scope{service};
};

LongStep::Options options(bool cancellable = true)
{
    return LongStep::Options{"executar o teste", cancellable};
}

} // namespace

TEST(LongStep, RunsOnAnotherThreadAndHandsItsReportsOverInOrder)
{
    ScriptedScope s;
    s.service.waitShow(QStringLiteral("Aguarde"));
    std::thread::id worker;
    LongStep::run(options(), [&](LongStep& step) {
        worker = std::this_thread::get_id();
        step.caption(QStringLiteral("Lendo"));
        step.progress(1, 2, QStringLiteral("metade"));
        step.caption(QStringLiteral("Gravando"));
    });
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(s.service.waitCaptions,
              (QStringList{QStringLiteral("Aguarde"), QStringLiteral("Lendo"), QStringLiteral("Gravando")}));
}

TEST(LongStep, WhatTheBodyRaisesIsRaisedOnTheAskingThread)
{
    ScriptedScope s;
    try {
        LongStep::run(options(), [](LongStep&) { throw AppError("Arquivo danificado."); });
        FAIL() << "nothing raised";
    } catch (const AppError& e) {
        EXPECT_STREQ(e.what(), "Arquivo danificado.");
    }
}

TEST(LongStep, CancelStopsTheStepAtItsNextLook)
{
    struct Case {
        int cancelAfter;   // reports before the user presses "Cancelar"
        bool cancellable;  // the step offers it
        int reportsSeen;   // reports the step made before it stopped (-1: ran to its end)
    };
    const Case cases[] = {
        {0, true, 0},
        {3, true, 3},
        {3, false, -1}, // nothing offered: nothing to press
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancelAfter);
        ScriptedScope s;
        s.service.waitShow(QStringLiteral("Aguarde"));
        s.service.cancelWaitAfter(c.cancelAfter);
        int made = 0;
        bool cancelled = false;
        try {
            LongStep::run(options(c.cancellable), [&](LongStep& step) {
                for (; made < 10; ++made) {
                    step.stopIfCancelled();
                    step.progress(made + 1, 10, QString());
                }
            });
        } catch (const OperationCancelled&) {
            cancelled = true;
        }
        EXPECT_EQ(cancelled, c.reportsSeen >= 0);
        EXPECT_EQ(made, c.reportsSeen >= 0 ? c.reportsSeen : 10);
    }
}

TEST(LongStep, AStepThatEndsBeforeLookingAgainKeepsItsResult)
{
    ScriptedScope s;
    s.service.waitShow(QStringLiteral("Aguarde"));
    s.service.cancelWaitAfter(1);
    bool finished = false;
    LongStep::run(options(), [&](LongStep& step) {
        step.progress(1, 1, QString());
        finished = true; // the last report came, and nothing is left to stop
    });
    EXPECT_TRUE(finished);
}

TEST(LongStep, ProgressOfReportsItsActionAndStopsOnCancel)
{
    ScriptedScope s;
    s.service.waitShow(QStringLiteral("Aguarde"));
    s.service.cancelWaitAfter(1);
    long long reached = 0;
    EXPECT_THROW(LongStep::run(options(),
                               [&](LongStep& step) {
                                   auto progress = step.progressOf(QStringLiteral("Validando"));
                                   for (reached = 0; reached <= 100; reached += 10)
                                       progress(reached, 100);
                               }),
                 OperationCancelled);
    // The first report is the one pressed after; the next call stops.
    EXPECT_EQ(reached, 10);
}

TEST(StepChannel, OnScreenTheNewestReportOfEachKindWins)
{
    StepChannel channel(StepChannel::Handover::Latest);
    channel.caption(QStringLiteral("Lendo"));
    channel.progress(1, 10, QStringLiteral("um"));
    channel.progress(5, 10, QStringLiteral("cinco"));
    std::vector<StepChannel::Report> taken;
    EXPECT_TRUE(channel.takeReports([&](const StepChannel::Report& r) { taken.push_back(r); }));
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].caption.value_or(QString()), QStringLiteral("Lendo"));
    EXPECT_EQ(taken[0].done, 5);
    EXPECT_EQ(taken[0].text, QStringLiteral("cinco"));
    EXPECT_FALSE(channel.takeReports([&](const StepChannel::Report& r) { taken.push_back(r); }));
}
