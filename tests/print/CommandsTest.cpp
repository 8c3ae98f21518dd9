// External commands of printout sections and the label program.
#include <sys/stat.h>

#include <cstdlib>

#include "PrintFixture.h"
#include "platform/process/ProgramRun.h"
#include "print/manager/PrintCommands.h"

namespace fs = std::filesystem;

namespace {

TEST(WindowsArgumentsTest, CommandLinesSplitByWindowsRules) {
    struct Case {
        const char* line;
        std::vector<std::string> args;
    } cases[] = {
        {"edit $1", {"edit", "$1"}},
        {"  \"C:\\Program Files\\ed.exe\"  -x\t$1 ", {"C:\\Program Files\\ed.exe", "-x", "$1"}},
        {"a\\\\\"b c\" d", {"a\\b c", "d"}},
        {"a\\\"b", {"a\"b"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"x\\y\\", {"x\\y\\"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitWindowsArguments(c.line), c.args) << c.line;
    // Quoting and splitting must give back one argument. The empty one would vanish without
    // quotes, and a trailing backslash would swallow the closing quote if it were not doubled.
    for (std::string arg : {"plain", "with blank", "quote\"inside", "trail\\", "", "a\\\\\"b"})
        EXPECT_EQ(SplitWindowsArguments(QuoteArgument(arg)), std::vector<std::string>{arg}) << arg;
}

class CommandsTest : public PrintFixture {
  protected:
    // A program that writes its arguments, one a line, and then the first one's file
    // content into a named pipe: reading the pipe waits for the program, without sleeping.
    fs::path Stub(const fs::path& p) {
        fs::path fifo = dir_.path() / "args.fifo";
        // mkfifo fails on an existing path, so a second stub in the same test shares the first
        // one's pipe.
        if (!fs::exists(fifo)) {
            EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        }
        fs::create_directories(p.parent_path());
        // The braces open the pipe once for all three commands, so the reader meets the end of
        // file after the last of them. The quoted $@ keeps an argument with blanks on one line.
        std::ofstream(p) << "#!/bin/sh\n{ printf '%s\\n' \"$@\"; echo ---; cat \"$1\"; } > '" << fifo.string()
                         << "'\n";
        fs::permissions(p, fs::perms::owner_all);
        return p;
    }
    // The blank in the folder name forces a template to quote the program path.
    fs::path NamedStub(const std::string& name) { return Stub(dir_.path() / "stub dir" / name); }
    std::string WaitForArgs() { return Read(dir_.path() / "args.fifo"); }
    int Execute(const std::string& command, int method = PRINT_METHOD_PRINT) {
        fs::path section = temp_ / "s.prn";
        std::ofstream(section, std::ios::trunc) << "## - EXECUTE " << command << "\ndata line\n";
        PrintJobDescriptor job;
        Manager().ParseSectionHeader(section.string(), job);
        // Set after the parse, so the test's method stands whatever the header gave.
        job.printMethod = method;
        return Manager().ExecuteSection(kLibrary, section.string(), job);
    }
};

TEST_F(CommandsTest, PlaceholdersGoInAsWholeArgumentsWithoutAShell) {
    fs::path stub = NamedStub("run me");
    SetProfileSetting("PrintExecute", "SHOW", "\"" + stub.string() + "\" $1 $2 $1.txt $ $3 ;touch_x");
    ASSERT_EQ(Execute("SHOW", PRINT_METHOD_PREVIEW), 1);
    std::string args = WaitForArgs();
    std::vector<std::string> lines;
    std::stringstream in(args);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // Six arguments, the --- line and the one data line make eight; a header left in the data file
    // would make nine.
    ASSERT_EQ(lines.size(), 8u) << args;
    EXPECT_EQ(lines[7], "data line");  // the data without its header
    EXPECT_EQ(lines[1], "PRINT_METHOD_PREVIEW");
    EXPECT_EQ(lines[2], lines[0]);  // $1.txt is one placeholder
    // A lone $ and the unknown $3 are not placeholders and pass through unchanged.
    EXPECT_EQ(lines[3], "$");
    EXPECT_EQ(lines[4], "$3");
    EXPECT_EQ(lines[5], ";touch_x");
    EXPECT_FALSE(fs::exists("touch_x"));
}

TEST_F(CommandsTest, StartFailuresAndUnknownCommandsSaySo) {
    SetProfileSetting("PrintExecute", "GONE", (dir_.path() / "missing-program").string() + " $1");
    SetProfileSetting("PrintExecute", "SHOW", "true $1");
    // A missing program, a command without a template, names that are not plain names.
    for (const char* command : {"GONE", "NOTSET", "../SHOW", "A B", "SHOW;x"}) {
        // The answer has to be waiting before Execute, because the box opens inside that call.
        script_->AnswerMessageBox(vorla::win::cmd::Ok);
        EXPECT_EQ(Execute(command), 0) << command;
        EXPECT_TRUE(script_->AllUsed()) << command;
    }
    // The missing program's message is the "not found" one.
    std::ostringstream log;
    // With a log set, the message text can be read back from the stream, and no box answer is
    // queued for this run.
    Manager().SetLogFile(&log);
    Execute("GONE");
    EXPECT_NE(log.str().find("was not found"), std::string::npos) << log.str();
    struct Code {
        int code;
        const char* text;
    } codes[] = {{0, "Not enough memory"},
                 {2, "was not found"},
                 {3, "folder of the program"},
                 {11, "not a program that can be started"},
                 {5, "could not be started"}};
    for (const auto& c : codes) {
        // Emptied each round, so that the text of an earlier code cannot satisfy the search.
        log.str("");
        Manager().ShowWinExecError(c.code, "cmd");
        EXPECT_NE(log.str().find(c.text), std::string::npos) << c.code;
    }
}

TEST_F(CommandsTest, AmpersandEntitiesAreDoubledForTheLabelProgram) {
    std::string t = "A &amp; B &amp;amp; &lt;";
    // The inserted text is not scanned again: &amp;amp; becomes &amp;&amp;amp; and gains one
    // entity, not two.
    PrintManager::DoubleAmpersandEntities(t);
    EXPECT_EQ(t, "A &amp;&amp; B &amp;&amp;amp; &lt;");
}

TEST_F(CommandsTest, WithoutTheLabelProgramABoxIsShownEvenWithALog) {
    std::ostringstream log;
    Manager().SetLogFile(&log);
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    EXPECT_EQ(Execute("TOLMER_LABEL_PRINT"), 0);
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(CommandsTest, TheLabelProgramGetsItsCommandLineAndPrintsEachLabel) {
    // The label program is looked for at this place below the installation root. The test before
    // this one puts nothing there and gets 0.
    Stub(root_ / "TolmerLabel" / "AddToQueue");
    fs::path section = temp_ / "l.prn";
    std::ofstream(section)
        << "## - TOLMER_LABEL_PRINT\n<?xml version=\"1.0\"?>\n<labels><label>Smith &amp; Sons</label>"
        << "<label>Shelf 12</label></labels>\n";
    PrintJobDescriptor job;
    Manager().ParseSectionHeader(section.string(), job);
    ASSERT_EQ(job.command, "TOLMER_LABEL_PRINT");
    job.printer = "Label Printer 2";
    job.printMethod = PRINT_METHOD_PREVIEW;
    ASSERT_EQ(Manager().ExecuteSection(kLibrary, section.string(), job), 1);
    std::string got = WaitForArgs();
    // The leading line break stands after the data file's path, which is the first argument. The
    // printer name keeps its blanks as one argument.
    EXPECT_NE(got.find("\n-preview\n-printer\nLabel Printer 2\n---\n"), std::string::npos) << got;
    EXPECT_NE(got.find("<label>Smith &amp;&amp; Sons</label>"), std::string::npos) << got;

    // Our stand-in itself, on that data, prints to the default printer's PDF file.
    fs::path program = VORLA_LABEL_PROGRAM;
    ASSERT_TRUE(fs::exists(program));
    // The skip stands after the checks on the command line, so those count even where pdftotext is
    // absent.
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext is not installed";
    fs::path data = temp_ / "labels.xml";
    // The 4 steps over the --- line, which leaves the data file just as the label program received
    // it, with doubled ampersands.
    std::ofstream(data) << got.substr(got.find("---\n") + 4);
    fs::path pdf = dir_.path() / "labels.pdf";
    setenv("VORLA_PRINTER_FILE", pdf.string().c_str(), 1);
    // Under the sanitizer builds the font library's own start-up allocations are not ours to report.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    auto run = vorla::platform::process::RunProgramAndWait(program.string(),
                                                           {data.string(), "-printer", "No", "Such"},
                                                           (dir_.path() / "err").string(), 60000, nullptr);
    // Both variables are removed before the first assertion that could leave the test, so they
    // cannot leak into later tests.
    unsetenv("VORLA_PRINTER_FILE");
    unsetenv("ASAN_OPTIONS");
    ASSERT_EQ(run.exitCode, 0) << Read(dir_.path() / "err");
    fs::path text = dir_.path() / "labels.txt";
    ASSERT_EQ(std::system(("pdftotext '" + pdf.string() + "' '" + text.string() + "'").c_str()), 0);
    std::string printed = Read(text);
    // The doubled entity from the data comes out as a single ampersand on paper.
    EXPECT_NE(printed.find("Smith & Sons"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Shelf 12"), std::string::npos) << printed;
}

}  // namespace
