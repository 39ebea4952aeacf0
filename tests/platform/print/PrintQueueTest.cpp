// Print queues with a real CUPS scheduler started by each test: the state of
// a queue by name, by address and as the default destination; jobs sent and
// read back from the spool; and printer ports without a device reaching
// their queues, bytes gathered into one PDF job.
#include "platform/print/PrintQueue.h"
#include "platform/dos/Dos.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterTextPdf.h"
#include "support/PrintServer.h"
#include "support/SilentServer.h"
#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// One scheduler serves the whole test, so each admin command builds on the state left by the one
// before: ready, then stopped, then enabled again but rejecting.
TEST(PrintQueue, StateByNameAddressAndDefault) {
    START_PRINT_SERVER();
    std::string reason;
    // The empty name stands for the default destination, so all three spellings must report the
    // same ready queue.
    for (const std::string& queue : {std::string("office"), std::string(""), server.Address()})
        EXPECT_EQ(PrintQueueState(queue, reason), QueueReady) << queue << ": " << reason;

    EXPECT_EQ(PrintQueueState("nosuch", reason), QueueMissing);
    EXPECT_EQ(reason, "no print queue nosuch");

    ASSERT_TRUE(server.Admin("cupsdisable office"));
    EXPECT_EQ(PrintQueueState("office", reason), QueueStopped);
    EXPECT_EQ(reason, "office is stopped");
    EXPECT_EQ(PrintQueueState(server.Address(), reason), QueueStopped);
    // By address only the end of the message is checked, because the text before it need not be
    // the plain queue name.
    EXPECT_NE(reason.find(" is stopped"), std::string::npos) << reason;
    // Enabling the queue first leaves rejection as the only condition to report.
    ASSERT_TRUE(server.Admin("cupsenable office"));
    ASSERT_TRUE(server.Admin("cupsreject office"));
    EXPECT_EQ(PrintQueueState("", reason), QueueRejecting);
    EXPECT_EQ(PrintQueueState(server.Address(), reason), QueueRejecting);
    EXPECT_NE(reason.find("does not accept jobs"), std::string::npos) << reason;
}

TEST(PrintQueue, NoDefaultAndNoServer) {
    std::string reason;
    {
        // The inner block ends the scope of this scheduler before the setting below points at a
        // port without one.
        START_PRINT_SERVER();
        // With office deleted the scheduler still answers, but the empty name has no default to
        // lead to.
        ASSERT_TRUE(server.Admin("lpadmin -x office"));
        EXPECT_EQ(PrintQueueState("", reason), QueueMissing);
        EXPECT_EQ(reason, "no default print queue");
        EXPECT_FALSE(PrintQueueSend("", "%PDF", "t", reason));
    }
    setenv("CUPS_SERVER", "127.0.0.1:1", 1); // nothing listens there
    EXPECT_EQ(PrintQueueState("office", reason), QueueMissing);
    EXPECT_FALSE(PrintQueueSend("office", "%PDF", "t", reason));
    // The address names the same dead port itself. A server that cannot be reached is reported as
    // QueueMissing, just like an unknown queue, so a caller needs the reason to tell them apart.
    EXPECT_EQ(PrintQueueState("ipp://127.0.0.1:1/printers/office", reason), QueueMissing);
    EXPECT_FALSE(reason.empty());
    unsetenv("CUPS_SERVER");
}

TEST(PrintQueue, JobsArriveWhole) {
    START_PRINT_SERVER();
    PaperPoints paper;
    NamedPaper("a4", paper);
    std::string pdf, reason;
    ASSERT_TRUE(PrinterTextPdf("Hello queue\r\n", paper, pdf, reason));
    ASSERT_TRUE(PrintQueueSend("office", pdf, "first", reason)) << reason;
    ASSERT_TRUE(PrintQueueSend(server.Address(), pdf + "", "second", reason)) << reason;
    ASSERT_TRUE(PrintQueueSend("", pdf, "third", reason)) << reason;
    // All three jobs carry the same document, so the comparison does not depend on the order in
    // which the spool is read.
    std::vector<std::string> jobs = server.Jobs();
    ASSERT_EQ(jobs.size(), 3u);
    for (const std::string& job : jobs)
        EXPECT_EQ(job, pdf);

    // Refused jobs must leave nothing in the spool, which is why the count is still 3 at the end.
    EXPECT_FALSE(PrintQueueSend("nosuch", pdf, "t", reason));
    EXPECT_EQ(reason, "no print queue nosuch");
    ASSERT_TRUE(server.Admin("cupsreject office"));
    EXPECT_FALSE(PrintQueueSend("office", pdf, "t", reason));
    // Sending words the refusal differently from PrintQueueState, which says "does not accept
    // jobs".
    EXPECT_NE(reason.find("not accepting jobs"), std::string::npos) << reason;
    EXPECT_EQ(server.Jobs().size(), 3u);
}

TEST(PrintQueue, AnAddressIsReachedWithoutTheServerSetting) {
    // The scheduler is reached only by its address: the configured server is
    // one where nothing listens, so a job that went there would fail.
    START_PRINT_SERVER();
    setenv("CUPS_SERVER", "127.0.0.1:1", 1);
    std::string reason;
    EXPECT_EQ(PrintQueueState(server.Address(), reason), QueueReady) << reason;
    // These few bytes are no complete PDF; they must still arrive exactly as given, since the test
    // is about delivery and not content.
    ASSERT_TRUE(PrintQueueSend(server.Address(), "%PDF-1.4 by address", "t", reason)) << reason;
    std::vector<std::string> jobs = server.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], "%PDF-1.4 by address");
    unsetenv("CUPS_SERVER");
}

// Seconds since the start.
double Since(std::chrono::steady_clock::time_point start) {
    // The steady clock never steps back, so a change of the system time cannot distort the
    // measured wait.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Where nothing listens a connection fails at once, but here no answer ever comes, so only the
// time limit can end the call.
TEST(PrintQueue, AServerThatNeverAnswersIsGivenUpWithinTheDeadline) {
    SilentServer silent;
    ASSERT_FALSE(silent.Port.empty());
    setenv("CUPS_SERVER", silent.Address().c_str(), 1);
    std::string reason;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(PrintQueueSend("office", "%PDF", "t", reason));
    // The bound is twice the 5 seconds named in the message, which leaves room for a slow machine.
    EXPECT_LT(Since(start), 10.0);
    EXPECT_EQ(reason, "the print server " + silent.Address() + " did not answer within 5 seconds");

    std::string address = "ipp://" + silent.Address() + "/printers/office";
    // The clock starts anew, so the state query by address is held to a limit of its own.
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(PrintQueueState(address, reason), QueueMissing);
    EXPECT_LT(Since(start), 10.0);
    EXPECT_NE(reason.find(silent.Address()), std::string::npos) << reason;
    unsetenv("CUPS_SERVER");
}

// The printer ports on the host, with no device on this machine.
class QueuePorts : public ::testing::Test {
  protected:
    // A skip here keeps the test body from running. Port n goes with the variable numbered n + 1,
    // so port 0 belongs to SKELVN_LPT1.
    void SetUp() override {
        for (int port = 0; port < 3; ++port) {
            // A device on a port would make the expected statuses depend on the printer attached
            // to this machine.
            struct stat info;
            if (stat(PrinterHostDevice(port).c_str(), &info) == 0)
                GTEST_SKIP() << "this machine has a printer device on port " << port;
        }
        PrinterUseHost();
        // Values inherited from the user's environment would send the ports to other queues than
        // the tests expect.
        for (const char* name : {"SKELVN_LPT1", "SKELVN_LPT2", "SKELVN_LPT3"})
            unsetenv(name);
    }
    void TearDown() override {
        for (const char* name : {"SKELVN_LPT1", "SKELVN_LPT2", "SKELVN_LPT3"})
            unsetenv(name);
    }
    // Every byte must be answered with 0x90, the status of a ready queue. The cast keeps CP437
    // codes such as 0xB3 positive where char is signed.
    static void Print(int port, const std::string& text) {
        for (char c : text)
            EXPECT_EQ(PrinterPrintByte(port, static_cast<uint8_t>(c)), 0x90);
    }
};

TEST_F(QueuePorts, PortsReachTheirQueues) {
    START_PRINT_SERVER();
    EXPECT_TRUE(PrinterIsQueue(0)); // LPT1: the default destination
    // Only LPT1 falls back to the default destination; LPT2 reaches no queue until its variable
    // names one.
    EXPECT_FALSE(PrinterIsQueue(1));
    EXPECT_EQ(PrinterStatus(0), 0x90);
    EXPECT_EQ(PrinterStatus(1), 0x00);

    // The variables are looked up while the program runs: port 1 read 0x00 above and reads 0x90
    // once its variable is set.
    setenv("SKELVN_LPT2", "office", 1);
    setenv("SKELVN_LPT3", server.Address().c_str(), 1);
    EXPECT_EQ(PrinterStatus(1), 0x90);
    EXPECT_EQ(PrinterStatus(2), 0x90);
    // A name that is set takes the place of the default, so an unknown one gives 0x00 although the
    // default queue is ready.
    setenv("SKELVN_LPT1", "nosuch", 1);
    EXPECT_EQ(PrinterStatus(0), 0x00);

    ASSERT_TRUE(server.Admin("cupsdisable office"));
    setenv("SKELVN_LPT1", "office", 1); // a new name is asked at once
    EXPECT_EQ(PrinterStatus(0), 0x08);
}

TEST_F(QueuePorts, APortWhoseServerNeverAnswersIsNotReady) {
    SilentServer silent;
    ASSERT_FALSE(silent.Port.empty());
    setenv("CUPS_SERVER", silent.Address().c_str(), 1);
    auto start = std::chrono::steady_clock::now();
    // LPT1 has no variable here, so it asks for the default destination and meets the silent
    // server; the failure ends as the status of a missing queue.
    EXPECT_EQ(PrinterStatus(0), 0x00);
    EXPECT_LT(Since(start), 10.0);
    unsetenv("CUPS_SERVER");
}

TEST_F(QueuePorts, BytesGoAsOneJobWhenThePrintEnds) {
    START_PRINT_SERVER();
    setenv("SKELVN_LPT2", "office", 1);
    std::string reason;
    EXPECT_EQ(PrinterEndJob(1, reason), 0); // nothing gathered, no job
    // In CP437 0xB3 is a vertical line and 0xDB a full block, so the second line, B3 20 B3 DB B3,
    // must read back as "│ │█│".
    Print(1, "\xB3H\xB3I\xB3\r\n\xB3 \xB3\xDB\xB3\r\n");
    // Printed bytes are only gathered; PrinterEndJob is what turns them into a job.
    EXPECT_TRUE(server.Jobs().empty());
    EXPECT_EQ(PrinterEndJob(1, reason), 0) << reason;
    std::vector<std::string> jobs = server.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    std::string read = PdfToText(jobs[0]);
    EXPECT_NE(read.find("│H│I│"), std::string::npos) << read;
    EXPECT_NE(read.find("│ │█│"), std::string::npos) << read;

    Print(1, "second\r\n");
    EXPECT_EQ(PrinterEndJob(1, reason), 0) << reason;
    jobs = server.Jobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(WithoutBlanks(PdfToText(jobs[1])), "second"); // nothing of the first job

    Print(1, "refused\r\n"); // the queue stops taking jobs before the print ends
    // The bytes were already accepted with 0x90, so the refusal can show only when the print ends,
    // as a write fault.
    ASSERT_TRUE(server.Admin("cupsreject office"));
    EXPECT_EQ(PrinterEndJob(1, reason), DosDeviceWriteFault);
    EXPECT_NE(reason.find("not accepting jobs"), std::string::npos) << reason;
    EXPECT_EQ(server.Jobs().size(), 2u);
    // Now it is asked again: its bytes are refused as an off-line printer's.
    EXPECT_EQ(PrinterPrintByte(1, 'x'), 0x08);
    // Neither the refused text nor the 'x' is kept for a later try, so ending the print again
    // succeeds without making a job.
    EXPECT_EQ(PrinterEndJob(1, reason), 0);
    EXPECT_EQ(server.Jobs().size(), 2u);
}

// Stopped and rejecting queues share one byte, so a program that reads the port cannot tell them
// apart; a missing queue reads like a port without a device.
TEST(QueueStatusByte, FromTheCondition) {
    EXPECT_EQ(PcStatusFromQueue(QueueReady), 0x90);
    EXPECT_EQ(PcStatusFromQueue(QueueStopped), 0x08);
    EXPECT_EQ(PcStatusFromQueue(QueueRejecting), 0x08);
    EXPECT_EQ(PcStatusFromQueue(QueueMissing), 0x00);
}

} // namespace
