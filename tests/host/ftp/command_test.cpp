#include <csignal>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/ftp/test_server.h"
#include "programs/cli/command_disk.h"
#include "programs/cli/terminal_session.h"
#include "support/json_forms.h"

namespace zel::test {

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// `zeltrans fetch` from the small disk.
class FetchCommand : public testing::Test {
  protected:
    CommandResult Fetch(const std::string& before, const std::string& arguments) const {
        return m_disk.Shell(before + " zeltrans fetch " + m_server.Url("") + " " + arguments);
    }

    /// `zeltrans fetch` with an account, on a terminal. Afterwards it says whether the terminal shows what is typed.
    std::string FetchWithAccount() const {
        return "zeltrans fetch " + m_server.Url("") +
               " 20 --to here --user anna; code=$?; stty -a | grep -q ' echo ' && echo echo is on; exit $code";
    }

    CommandDisk m_disk;
    TestServer m_server{{"hostile_server.py", (m_disk / "").string(), "--log", (m_disk / "run.log").string()}};
};

TEST_F(FetchCommand, ReportsEachFileAndFetchesNothingTwice) {
    CommandResult result = Fetch("", "12-20 --to 'a copy'");
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out,
              "MESSAGES/.0012 fetched, 4,476 bytes\nMESSAGES/.0020 fetched, 212 bytes\n"
              "MACHINE/.0012 fetched, 3,134 bytes\nMACHINE/.0031 missing: not on the server\n"
              "3 fetched, 1 missing\n");
    EXPECT_EQ(m_disk.Read("a copy/MACHINE/.0012"), m_disk.Read("MACHINE/.0012"));
    EXPECT_EQ(m_disk.Shell("zeltrans import 'a copy/MESSAGES/.0012'").exit_code, 0);
    result = Fetch("", "12 --to 'a copy'");
    EXPECT_THAT(result.out, HasSubstr("MESSAGES/.0012 skipped: it exists already\n"));
}

TEST_F(FetchCommand, PrintsALineOfJsonForEachFile) {
    CommandResult result = Fetch("", "12-20 --to copy --json");
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    result.out += Fetch("", "12 --to copy --json").out;
    JsonForms lines;
    AddLines(lines, "fetch-line", result.out);
    EXPECT_EQ(lines.size(), 5U + 4U) << result.out;
    EXPECT_THAT(result.out, HasSubstr(R"("name":"MESSAGES/.0012","outcome":"fetched","bytes":4476,)"));
    EXPECT_THAT(result.out, HasSubstr(R"("reason":"not on the server"})"));
    EXPECT_THAT(result.out, HasSubstr(R"("type":"summary","fetched":3,)"));
    EXPECT_EQ(kCanCheckJson ? FaultsOf(lines, m_disk) : "", "");
}

TEST_F(FetchCommand, TakesThePasswordFromEnvironmentOrNetrcAndNeverPrintsIt) {
    CommandResult result = Fetch("ZELTRANS_FTP_PASSWORD=swordfish", "20 --to here --user anna");
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_THAT(m_disk.Read("run.log"), HasSubstr("USER anna\nPASS swordfish\n"));
    result = Fetch("umask 077; echo machine 127.0.0.1 login ben password netfish >netrc;",
                   "20 --to here --user ben --netrc netrc --overwrite");
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_THAT(m_disk.Read("run.log"), HasSubstr("USER ben\nPASS netfish\n"));
    EXPECT_THAT(result.out, HasSubstr("MESSAGES/.0020 overwritten"));
    EXPECT_THAT(result.out + result.err, Not(HasSubstr("fish")));
    result = Fetch("chmod 644 netrc;", "20 --to here --user ben --netrc netrc");
    EXPECT_EQ(result.err, "zeltrans: netrc: ignored because other users can read it; run chmod 600 on it\n");
}

TEST_F(FetchCommand, AsksForThePasswordWithoutShowingIt) {
    TerminalSession terminal(m_disk, FetchWithAccount());
    ASSERT_TRUE(terminal.WaitForHiddenInput()) << terminal.Output();
    terminal.Type("swordfish\n");
    EXPECT_EQ(terminal.Wait(), 0);
    EXPECT_THAT(terminal.Output(), StartsWith("Password of anna on 127.0.0.1: \r\n"));
    EXPECT_THAT(terminal.Output(), HasSubstr("\r\n1 fetched\r\necho is on\r\n"));
    EXPECT_THAT(terminal.Output(), Not(HasSubstr("swordfish")));
    EXPECT_THAT(m_disk.Read("run.log"), HasSubstr("USER anna\nPASS swordfish\n"));
}

TEST_F(FetchCommand, CtrlCAtThePromptEndsItAndRestoresTheTerminal) {
    TerminalSession terminal(m_disk, FetchWithAccount());
    ASSERT_TRUE(terminal.WaitForHiddenInput()) << terminal.Output();
    terminal.Type("sword\x03");
    EXPECT_EQ(terminal.Wait(), 130);
    EXPECT_THAT(terminal.Output(), testing::EndsWith("zeltrans: no password was entered\r\necho is on\r\n"));
}

TEST_F(FetchCommand, ShowsProgressOnATerminal) {
    const TestServer slow({"hostile_server.py", (m_disk / "").string(), "--slow"});
    m_disk.Shell("head -c 3000000 /dev/urandom >MESSAGES/.0001");
    TerminalSession terminal(m_disk, "zeltrans fetch " + slow.Url("") + " 1 --to here");
    EXPECT_EQ(terminal.Wait(), 0);
    EXPECT_THAT(terminal.Output(), testing::ContainsRegex("^\rMESSAGES/.0001  [0-9,]+ of 3,000,000 bytes\r"));
    EXPECT_THAT(terminal.Output(), testing::EndsWith(" \rMESSAGES/.0001 fetched, 3,000,000 bytes\r\n1 fetched\r\n"));
}

TEST_F(FetchCommand, RefusesAPasswordInTheAddress) {
    const CommandResult result = m_disk.Shell("zeltrans fetch ftp://anna:swordfish@127.0.0.1/ 1 --to here");
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_THAT(result.err, HasSubstr("ZELTRANS_FTP_PASSWORD"));
    EXPECT_THAT(result.err, Not(HasSubstr("swordfish")));
    EXPECT_EQ(m_disk.Shell("zeltrans fetch ftp://127.0.0.1/ 3-1 --to here").exit_code, 2);
}

TEST_F(FetchCommand, ResumesAfterAnInterrupt) {
    const TestServer slow({"hostile_server.py", (m_disk / "").string(), "--slow"});
    m_disk.Shell("head -c 5000000 /dev/urandom >MESSAGES/.0001");
    const std::string fetch = CommandDisk::Quoted(ZELTRANS_COMMAND) + " fetch " + slow.Url("") + " 1 --to here";
    // A program in the background ignores SIGINT.
    CommandResult result = m_disk.Shell(fetch +
                                        " & while kill -0 $! && ! [ -s here/MESSAGES/.*.part ]; do sleep 0.01; done "
                                        ">run.ls 2>&1; kill -TERM $!; wait $!");
    EXPECT_EQ(result.exit_code, 128 + SIGTERM);
    EXPECT_THAT(result.err, StartsWith("zeltrans: interrupted; run the same command again to resume\n"));
    result = m_disk.Shell(fetch);
    EXPECT_THAT(result.out, HasSubstr("MESSAGES/.0001 resumed, 5,000,000 bytes"));
    EXPECT_EQ(m_disk.Shell("cmp MESSAGES/.0001 here/MESSAGES/.0001").exit_code, 0);
}

// Only fetch loads libcurl.
TEST_F(FetchCommand, AloneLoadsLibcurl) {
    const CommandResult import = m_disk.Shell("export LD_DEBUG=files; zeltrans import MESSAGES/.0012");
    EXPECT_THAT(import.err, HasSubstr("libzeltrans.so"));
    EXPECT_THAT(import.err, Not(HasSubstr("libcurl")));
    const CommandResult fetch = Fetch("export LD_DEBUG=files;", "20 --to here");
    EXPECT_THAT(fetch.err, HasSubstr("libcurl"));
}

}  // namespace

}  // namespace zel::test
