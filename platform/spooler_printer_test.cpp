#include "platform/spooler_printer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console/testing/in_memory_console.h"

namespace nimbrel::platform {
namespace {

namespace fs = std::filesystem;

// A folder put alone on PATH for the test, holding a stand-in `lp` when the test writes one.
class FakeSpooler : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        setenv("PATH", (dir_.Path().string() + ":" + savedPath_).c_str(), 1);
    }
    // PATH holding only the test's folder.
    void OnlyOurFolderOnPath() { setenv("PATH", dir_.Path().c_str(), 1); }
    void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

    // Writes `lp` as a shell script with this body (run by /bin/sh, which the script names itself).
    void Lp(const std::string& body) {
        fs::path lp = dir_.Path() / "lp";
        std::ofstream(lp) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(lp, fs::perms::owner_all);
    }
    std::string Job(int n) {
        std::ifstream in(dir_.Path() / ("job" + std::to_string(n)), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Each job's input into job1, job2, ...
    static constexpr const char* kRecorder =
        "d=$(dirname \"$0\"); n=1; while [ -e \"$d/job$n\" ]; do n=$((n+1)); done; cat > \"$d/job$n\"";

    console::testing::TempDir dir_;
    std::string savedPath_;
};

TEST_F(FakeSpooler, EachPrintoutIsOneJobOfUtf8LinesEndingInCrLf) {
    Lp(kRecorder);
    SpoolerPrinter printer;
    EXPECT_EQ(printer.StartJob("first"), console::FailureCode::None);
    EXPECT_EQ(printer.PrintLine("Forecast for Millbrook"), console::FailureCode::None);
    EXPECT_EQ(printer.PrintLine("\xc9\xcd\xbb 20\xf8"), console::FailureCode::None);
    EXPECT_EQ(printer.PrintLine(""), console::FailureCode::None);
    EXPECT_EQ(printer.EndJob(), console::FailureCode::None);
    EXPECT_EQ(Job(1), "Forecast for Millbrook\r\n╔═╗ 20°\r\n\r\n");
    EXPECT_EQ(printer.StartJob("second"), console::FailureCode::None);
    EXPECT_EQ(printer.PrintLine("second"), console::FailureCode::None);
    EXPECT_EQ(printer.EndJob(), console::FailureCode::None);
    EXPECT_EQ(Job(2), "second\r\n");
    EXPECT_EQ(printer.EndJob(), console::FailureCode::None) << "no job open";
}

TEST_F(FakeSpooler, ControlBytesArePrintedAsGlyphs) {
    Lp(kRecorder);
    SpoolerPrinter printer;
    static_cast<void>(printer.StartJob("x"));
    static_cast<void>(printer.PrintLine("\x1b[2J\f"));
    static_cast<void>(printer.EndJob());
    EXPECT_EQ(Job(1), "←[2J♀\r\n");
}

// The title is one argument after -t, whatever it holds: nothing in it reaches a shell or splits into words.
TEST_F(FakeSpooler, TheTitleIsOneArgumentOfItsOwn) {
    Lp("d=$(dirname \"$0\"); printf '%s|' \"$@\" > \"$d/args\"; cat >/dev/null");
    const char* titles[] = {"Nimbrel facts: tornado.dat", "a; touch pwned $(touch pwned2) `touch pwned3`", "-t x"};
    for (const char* title : titles) {
        SpoolerPrinter printer;
        EXPECT_EQ(printer.StartJob(title), console::FailureCode::None);
        EXPECT_EQ(printer.EndJob(), console::FailureCode::None);
        std::ifstream in(dir_.Path() / "args");
        std::stringstream args;
        args << in.rdbuf();
        EXPECT_EQ(args.str(), std::string("-t|") + title + "|");
    }
    EXPECT_FALSE(fs::exists(dir_.Path() / "pwned") || fs::exists("pwned") || fs::exists("pwned2"));
}

TEST_F(FakeSpooler, MissingSpoolerIsDeviceUnavailableWithoutStartingAJob) {
    OnlyOurFolderOnPath();
    SpoolerPrinter printer;
    EXPECT_EQ(printer.StartJob("x"), console::FailureCode::DeviceUnavailable);
    EXPECT_EQ(printer.PrintLine("one"), console::FailureCode::DeviceFault) << "no job is open";
    EXPECT_EQ(printer.EndJob(), console::FailureCode::None);
}

// Refused after reading the whole job, refused without reading it, or ended before it was all read: a device fault
// where it shows, the job over.
TEST_F(FakeSpooler, RefusedOrBrokenOffJobIsADeviceFault) {
    struct Case {
        const char* name;
        const char* lp;
        console::FailureCode failure;
    };
    const Case cases[] = {
        {"refused after reading", "cat >/dev/null; echo 'lp: no default destination' >&2; exit 1",
         console::FailureCode::DeviceFault},
        {"refused without reading", "exit 1", console::FailureCode::DeviceFault},
        {"ended without reading", "exit 0", console::FailureCode::DeviceFault},
        {"read everything", "cat >/dev/null; exit 0", console::FailureCode::None},
    };
    for (const Case& c : cases) {
        Lp(c.lp);
        SpoolerPrinter printer;
        ASSERT_EQ(printer.StartJob("x"), console::FailureCode::None) << c.name;
        const console::FailureCode atLine = printer.PrintLine("one");  // fails when the spooler is gone already
        usleep(200 * 1000);                                            // the spooler has made up its mind
        const console::FailureCode atEnd = printer.EndJob();
        EXPECT_EQ(atLine != console::FailureCode::None ? atLine : atEnd, c.failure) << c.name;
        EXPECT_TRUE(atLine == console::FailureCode::None || atEnd == console::FailureCode::None)
            << c.name << ": the job is over after its failure";
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << c.name << ": no spooler left unreaped";
    }
}

TEST_F(FakeSpooler, JobBrokenOffFailsAtTheLineWhereItShowsAndTheNextJobStartsAfresh) {
    Lp("read first; exit 0");
    SpoolerPrinter printer;
    EXPECT_EQ(printer.StartJob("x"), console::FailureCode::None);
    EXPECT_EQ(printer.PrintLine("first"), console::FailureCode::None);
    usleep(200 * 1000);  // the spooler has gone
    EXPECT_EQ(printer.PrintLine("second"), console::FailureCode::DeviceFault);
    EXPECT_EQ(printer.PrintLine("third"), console::FailureCode::DeviceFault) << "the job is over";
    EXPECT_EQ(printer.EndJob(), console::FailureCode::None);
    Lp(kRecorder);
    EXPECT_EQ(printer.StartJob("x"), console::FailureCode::None);
    EXPECT_EQ(printer.PrintLine("next printout"), console::FailureCode::None);
    EXPECT_EQ(printer.EndJob(), console::FailureCode::None);
    EXPECT_EQ(Job(1), "next printout\r\n");
}

TEST_F(FakeSpooler, SpoolerThatDoesNotAnswerIsATimeoutAndIsStopped) {
    struct Hang {
        const char* name;
        const char* lp;
        std::string line;
        console::FailureCode atLine;
        console::FailureCode atEnd;
    };
    const std::string longLine(300000, 'x');  // more than the pipe holds
    const Hang cases[] = {
        {"never ends", "cat >/dev/null; exec sleep 30", "x", console::FailureCode::None,
         console::FailureCode::DeviceTimeout},
        {"never reads", "exec sleep 30", longLine, console::FailureCode::DeviceTimeout, console::FailureCode::None},
    };
    for (const Hang& c : cases) {
        Lp(c.lp);
        SpoolerPrinter printer(std::chrono::milliseconds(300));
        auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(printer.StartJob("x"), console::FailureCode::None) << c.name;
        EXPECT_EQ(printer.PrintLine(c.line), c.atLine) << c.name;
        EXPECT_EQ(printer.EndJob(), c.atEnd) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.name;
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << c.name << ": no spooler left running or unreaped";
    }
}

TEST_F(FakeSpooler, SpoolerOutputStaysOffTheScreen) {
    Lp("echo noise; echo more noise >&2; cat >/dev/null");
    fflush(stdout);
    int savedOut = dup(STDOUT_FILENO), savedErr = dup(STDERR_FILENO);
    fs::path captured = dir_.Path() / "captured";
    int capture = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(capture, STDOUT_FILENO);
    dup2(capture, STDERR_FILENO);
    {
        SpoolerPrinter printer;
        static_cast<void>(printer.StartJob("x"));
        static_cast<void>(printer.PrintLine("x"));
        static_cast<void>(printer.EndJob());
    }
    dup2(savedOut, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    close(capture);
    close(savedOut);
    close(savedErr);
    EXPECT_EQ(fs::file_size(captured), 0u);
}

TEST_F(FakeSpooler, JobLeftOpenIsEndedWithThePrinter) {
    Lp(kRecorder);
    {
        SpoolerPrinter printer;
        static_cast<void>(printer.StartJob("x"));
        static_cast<void>(printer.PrintLine("abandoned"));
    }
    EXPECT_EQ(Job(1), "abandoned\r\n");
}

}  // namespace
}  // namespace nimbrel::platform
