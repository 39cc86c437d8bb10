#include "CommandLine.h"
#include "MailMarkers.h"
#include "MailboxUrl.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QString example(const char *name)
{
    return QStringLiteral(ROTAM_EXAMPLES_DIR) + QDir::separator() + QString::fromUtf8(name);
}

struct ToolRun
{
    int exitCode;
    QString out;
    QString err;
};

ToolRun run(QStringList arguments)
{
    ToolRun result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    arguments.prepend(QStringLiteral("rotam-pdf"));
    result.exitCode = runTool(arguments, out, err);
    return result;
}

struct ProgramRun
{
    int exitCode; // -1: ended by a signal
    QByteArray out;
    QByteArray err;
};

// Runs the real program; setUp runs in the child before it starts, after Qt's redirections.
ProgramRun runProgram(const QStringList &arguments, const std::function<void()> &setUp = {},
                      const QString &stdoutFile = {})
{
    QProcess process;
    if (!stdoutFile.isEmpty())
        process.setStandardOutputFile(stdoutFile);
    if (setUp)
        process.setChildProcessModifier(setUp);
    process.start(QStringLiteral(ROTAM_PDF_PATH), arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

bool isWholePdf(const QByteArray &bytes)
{
    return bytes.startsWith("%PDF-") && bytes.right(16).contains("%%EOF");
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Hidden files left in the folder: the partial files of a run.
QStringList hiddenFiles(const QString &folder)
{
    return QDir(folder)
        .entryList(QDir::Files | QDir::Hidden | QDir::System)
        .filter(QRegularExpression(QStringLiteral("^\\.")));
}

// Mail with count issues of 10 by 10 cells, each with its own title.
QString manyIssues(int count)
{
    QStringList lines{QStringLiteral("From: rotam@example.com")};
    for (int i = 1; i <= count; ++i) {
        lines << QStringLiteral("Date: Sat, 15 Jan 2005 06:00:00 +0900") << QString()
              << QStringLiteral("◇第%1回◇　今日の問題").arg(i) << QStringLiteral("（読まれない）")
              << QStringLiteral("　　ＡＢＣＤＥＦＧＨＩＪ");
        for (const QChar row : QStringLiteral("一二三四五六七八九十"))
            lines << QStringLiteral("　") + row + QString(10, u'□');
        lines << QString() << QStringLiteral("ヒント：%1").arg(i) << QString()
              << MailMarkers::DividerA.toString() << QStringLiteral("（読まれない）")
              << QStringLiteral("ひとこと") << MailMarkers::DividerB.toString()
              << QStringLiteral("マガジンＩＤ：0001234567") << QStringLiteral("注記")
              << MailMarkers::DividerC.toString() << QString();
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

TEST(RotamPdf, UsageErrorsExitWith2)
{
    for (const QStringList &arguments :
         {QStringList{}, QStringList{QStringLiteral("--json")},
          QStringList{QStringLiteral("--bogus"), example("rotam-0123.txt")},
          QStringList{QStringLiteral("--json"), QStringLiteral("--list"),
                      example("rotam-0123.txt")},
          QStringList{QStringLiteral("-o"), QStringLiteral("x.pdf"), QStringLiteral("--position"),
                      QStringLiteral("middle"), example("rotam-0123.txt")},
          QStringList{QStringLiteral("-o"), QStringLiteral("x.pdf"), QStringLiteral("--layout"),
                      QStringLiteral("double"), example("rotam-0123.txt")},
          QStringList{QStringLiteral("-o"), QStringLiteral("x.pdf"), QStringLiteral("--select"),
                      QStringLiteral("0"), example("rotam-0123.txt")},
          QStringList{QStringLiteral("-o"), QStringLiteral("x.pdf"), QStringLiteral("--select"),
                      QStringLiteral(","), example("rotam-0123.txt")},
          QStringList{QStringLiteral("--list"), QStringLiteral("--unprinted"),
                      example("rotam-0123.txt")},
          QStringList{QStringLiteral("--list"), QStringLiteral("--imap"),
                      QStringLiteral("pop3://rotam@example.com")},
          QStringList{QStringLiteral("--list"), QStringLiteral("--imap"),
                      QStringLiteral("imaps://rotam@example.com"), example("rotam-0123.txt")},
          QStringList{QStringLiteral("--list"), QStringLiteral("--password-command"),
                      QStringLiteral("echo x"), example("rotam-0123.txt")},
          QStringList{QStringLiteral("--list"), QStringLiteral("--ca-file"),
                      QStringLiteral("ca.pem"), example("rotam-0123.txt")}}) {
        const ToolRun r = run(arguments);
        EXPECT_EQ(r.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST(RotamPdf, ImapUrlsNameAccountAndFolderAsRfc5092Says)
{
    using Security = MailboxAccount::Security;
    const struct
    {
        const char *url;
        Security security;
        quint16 port;
        const char *user; // nullptr: refused
        const char *folder;
    } cases[] = {
        {"imaps://rotam@mail.example.com/INBOX", Security::SslTls, 993, "rotam", "INBOX"},
        {"imap://rotam@mail.example.com", Security::StartTls, 143, "rotam", "INBOX"},
        {"imap://rotam@mail.example.com:10143/", Security::StartTls, 10143, "rotam", "INBOX"},
        {"imaps://rotam%40example.com@mail.example.com:10993/%E5%8F%97%E4%BF%A1/Rotam%20Mail",
         Security::SslTls, 10993, "rotam@example.com", "受信/Rotam Mail"},
        {"imap://rotam;AUTH=*@mail.example.com/Lists%3BDaily%2FEach/", Security::StartTls, 143,
         "rotam", "Lists;Daily/Each"},
        {"imaps://mail.example.com/INBOX", Security::SslTls, 0, nullptr, nullptr},
        {"imaps://rotam@/INBOX", Security::SslTls, 0, nullptr, nullptr},
        {"imaps://rotam:secret@mail.example.com/INBOX", Security::SslTls, 0, nullptr, nullptr},
        {"imaps://rotam@mail.example.com/INBOX;UID=3", Security::SslTls, 0, nullptr, nullptr},
        {"imaps://rotam@mail.example.com/INBOX?SUBJECT%20x", Security::SslTls, 0, nullptr, nullptr},
        {"imaps://rotam@mail.example.com:99999/INBOX", Security::SslTls, 0, nullptr, nullptr},
        {"http://rotam@mail.example.com/INBOX", Security::SslTls, 0, nullptr, nullptr},
        {"rotam@mail.example.com", Security::SslTls, 0, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        const auto account = accountFromUrl(QString::fromUtf8(c.url));
        ASSERT_EQ(std::holds_alternative<MailboxAccount>(account), c.user != nullptr) << c.url;
        if (!c.user)
            continue;
        const MailboxAccount &a = std::get<MailboxAccount>(account);
        EXPECT_EQ(a.security, c.security) << c.url;
        EXPECT_EQ(a.host, QStringLiteral("mail.example.com")) << c.url;
        EXPECT_EQ(a.port, c.port) << c.url;
        EXPECT_EQ(a.user, QString::fromUtf8(c.user)) << c.url;
        EXPECT_EQ(a.folder, QString::fromUtf8(c.folder)) << c.url;
    }
}

TEST(RotamPdf, JsonHoldsEveryRecordWithoutElementZero)
{
    const ToolRun r = run({QStringLiteral("--json"), example("rotam-0123.txt"),
                           example("rotam-digest-0124-0127.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray issues =
        QJsonDocument::fromJson(r.out.toUtf8()).object().value(QStringLiteral("issues")).toArray();
    ASSERT_EQ(issues.size(), 5);
    const QJsonObject first = issues[0].toObject();
    EXPECT_EQ(first.value(QStringLiteral("Index")).toInt(), 1);
    EXPECT_EQ(first.value(QStringLiteral("Title")).toString(), QStringLiteral("第１２３回"));
    EXPECT_EQ(first.value(QStringLiteral("ColCount")).toInt(), 10);
    EXPECT_EQ(first.value(QStringLiteral("ColLabels")).toArray().size(), 10);
    EXPECT_EQ(first.value(QStringLiteral("HintLines")).toArray().size(), 4);
    EXPECT_EQ(first.value(QStringLiteral("MagazineId")).toString(), QStringLiteral("0001234567"));
    for (const char *key : {"SendTime", "TitleLine", "GridNote", "RowLabels", "CommentLines",
                            "TyuukiText", "Publisher"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(key))) << key;
    EXPECT_EQ(issues[4].toObject().value(QStringLiteral("Index")).toInt(), 5);
}

TEST(RotamPdf, ListIsInTitleOrderNotRecordOrder)
{
    const ToolRun r = run(
        {QStringLiteral("--list"), example("rotam-0130-forwarded.txt"), example("rotam-0123.txt")});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("2\t第１２３回\n1\t第１３０回\n"));
}

TEST(RotamPdf, TheProgramWritesUtf8AndExitsWithTheToolsCode)
{
    QProcess process;
    process.start(QStringLiteral(ROTAM_PDF_PATH),
                  {QStringLiteral("--list"), example("rotam-0123.txt")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()),
              QStringLiteral("1\t第１２３回\n"));
}

TEST(RotamPdf, PdfRunsExitWithTheirCodeAndSayNothingButEnglish)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const QString noIssue = dir.filePath(QStringLiteral("no-issue.txt"));
    QFile text(noIssue);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Subject: hello\n\nno puzzle here\n");
    text.close();
    const struct
    {
        QStringList arguments;
        int exitCode;
        QString title; // of the PDF written; none is written without one
    } cases[] = {
        {{QStringLiteral("-o"), pdf, noIssue}, 1, {}},
        {{QStringLiteral("-o"), pdf, QStringLiteral("--select"), QStringLiteral("1"), noIssue},
         1,
         {}},
        {{QStringLiteral("-o"), QStringLiteral("/nonexistent/x.pdf"), example("rotam-0123.txt")},
         1,
         {}},
        {{QStringLiteral("-o"), pdf, QStringLiteral("--select"), QStringLiteral("4"),
          example("rotam-digest-0124-0127.txt")},
         0,
         QStringLiteral("◇第１２７回◇")},
        {{QStringLiteral("--list"), example("rotam-0123.txt")}, 0, {}},
    };
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        QFile::remove(pdf);
        process.start(QStringLiteral(ROTAM_PDF_PATH), c.arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), c.exitCode);
        const QByteArray err = process.readAllStandardError();
        EXPECT_EQ(err.isEmpty(), c.exitCode == 0) << err.toStdString();
        EXPECT_FALSE(err.contains("QStandardPaths")) << err.toStdString();
        EXPECT_TRUE(std::all_of(err.begin(), err.end(), [](char b) { return b >= 0; }))
            << "not English: " << err.toStdString();
        EXPECT_EQ(QFile::exists(pdf), !c.title.isEmpty());
        if (!c.title.isEmpty()) {
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {pdf});
            ASSERT_TRUE(info.waitForFinished(30000));
            EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                            .contains(QRegularExpression(QStringLiteral("Title:\\s+") + c.title)));
        }
    }
}

TEST(RotamPdf, FilesWithoutIssuesAreNamedAndJsonStaysAnObject)
{
    const QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("no issue\n");
    plain.close();
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const ToolRun r = run({QStringLiteral("--json"), plain.fileName(), missing});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(QJsonDocument::fromJson(r.out.toUtf8()).object(),
              QJsonObject({{QStringLiteral("issues"), QJsonArray()}}));
    EXPECT_EQ(r.err, QStringLiteral("rotam-pdf: ") + missing +
                         QStringLiteral(": no such file or folder\n") +
                         QStringLiteral("rotam-pdf: ") + plain.fileName() +
                         QStringLiteral(": no issue found\n"));
}

TEST(RotamPdf, FoldersAndCells)
{
    const ToolRun r = run({QStringLiteral("--json"), example("rotam-maildir")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonArray issues =
        QJsonDocument::fromJson(r.out.toUtf8()).object().value(QStringLiteral("issues")).toArray();
    ASSERT_EQ(issues.size(), 3) << "the greeting without a puzzle is a record too";
    const QJsonArray cells = issues[0].toObject().value(QStringLiteral("Cells")).toArray();
    ASSERT_EQ(cells.size(), 4);
    EXPECT_EQ(cells[0].toString().size(), 4);
    // The list and the printing leave the untitled record out.
    EXPECT_EQ(run({QStringLiteral("--list"), example("rotam-maildir")}).out,
              QStringLiteral("1\t第１３５回\n2\t第１３６回\n"));
    const QTemporaryDir dir;
    EXPECT_EQ(run({QStringLiteral("-o"), dir.filePath(QStringLiteral("x.pdf")),
                   QStringLiteral("--select"), QStringLiteral("3"), example("rotam-maildir")})
                  .exitCode,
              1);
}

TEST(RotamPdf, TwoUpPrintsTwoIssuesASheet)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("two.pdf"));
    QProcess process;
    process.start(QStringLiteral(ROTAM_PDF_PATH),
                  {QStringLiteral("--layout"), QStringLiteral("two"), QStringLiteral("--cells"),
                   QStringLiteral("-o"), pdf, example("rotam-0123.txt"),
                   example("rotam-digest-0124-0127.txt")});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    process.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_TRUE(process.readAllStandardOutput().contains("Pages:           3")); // 5 issues
}

TEST(RotamPdf, OutputGoesWhereThePathLeadsWithoutReplacingWhatIsThere)
{
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("old.pdf"));
    const QString fresh = dir.filePath(QStringLiteral("new.pdf"));
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    const QString device = dir.filePath(QStringLiteral("null"));
    const auto umask027 = [] { umask(027); };
    // A reader that is there before the writer, with room for the whole PDF; a FIFO replaced by
    // a file leaves it with nothing to read instead of waiting.
    int fifoReader = -1;
    const struct
    {
        const char *name;
        QString target;
        std::function<void()> prepare;
        QString pdfAt; // where the PDF is to arrive; empty: standard output or the FIFO
        mode_t mode;   // of pdfAt afterwards; 0: not checked
        mode_t type;   // of target afterwards
    } cases[] = {
        {"regular file keeps its mode", old,
         [&] {
             writeFile(old, "old");
             chmod(QFile::encodeName(old).constData(), 0660);
         },
         old, 0660, S_IFREG},
        {"new file gets 0666 less the umask", fresh, [] {}, fresh, 0640, S_IFREG},
        {"symbolic link stays one", link,
         [&] {
             writeFile(old, "old");
             chmod(QFile::encodeName(old).constData(), 0604);
             QFile::link(QStringLiteral("old.pdf"), link);
         },
         old, 0604, S_IFLNK},
        {"dash is standard output", QStringLiteral("-"), [] {}, {}, 0, 0},
        {"/dev/fd/1 is standard output", QStringLiteral("/dev/fd/1"), [] {}, {}, 0, 0},
        {"FIFO is written into",
         fifo,
         [&] {
             mkfifo(QFile::encodeName(fifo).constData(), 0600);
             fifoReader = open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
             fcntl(fifoReader, F_SETPIPE_SZ, 1 << 20);
         },
         {},
         0,
         S_IFIFO},
        {"device is written into",
         device,
         [&] { mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)); },
         {},
         0,
         S_IFCHR},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        if (c.type == S_IFCHR && !QFileInfo::exists(device))
            continue; // only root makes device nodes
        const ProgramRun r =
            runProgram({QStringLiteral("-o"), c.target, example("rotam-0123.txt")}, umask027);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QByteArray pdf = c.pdfAt.isEmpty() ? r.out : contents(c.pdfAt);
        if (c.type == S_IFIFO) {
            QFile fromFifo;
            fromFifo.open(fifoReader, QIODevice::ReadOnly, QFile::AutoCloseHandle);
            pdf = fromFifo.readAll();
        }
        if (c.type != S_IFCHR) { // a null device keeps nothing
            EXPECT_TRUE(isWholePdf(pdf)) << pdf.left(40).toStdString();
        }
        struct stat status;
        if (c.mode) {
            ASSERT_EQ(stat(QFile::encodeName(c.pdfAt).constData(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, c.mode);
        }
        if (c.type) {
            ASSERT_EQ(lstat(QFile::encodeName(c.target).constData(), &status), 0);
            EXPECT_EQ(status.st_mode & S_IFMT, c.type);
        }
        EXPECT_EQ(hiddenFiles(dir.path()), QStringList());
    }
}

TEST(RotamPdf, AFailedWriteToStandardOutputFailsAndAClosedPipeEndsQuietly)
{
    int closedPipe[2];
    ASSERT_EQ(pipe(closedPipe), 0);
    close(closedPipe[0]);
    const int readerGone = closedPipe[1];
    const auto toClosedPipe = [readerGone] { dup2(readerGone, STDOUT_FILENO); };
    const auto toClosedPipeIgnoringSigpipe = [readerGone] {
        dup2(readerGone, STDOUT_FILENO);
        signal(SIGPIPE, SIG_IGN);
    };
    const QString full = QStringLiteral("/dev/full");
    const QStringList list{QStringLiteral("--list"), example("rotam-0123.txt")};
    const QStringList json{QStringLiteral("--json"), example("rotam-0123.txt")};
    const QStringList pdf{QStringLiteral("-o"), QStringLiteral("-"), example("rotam-0123.txt")};
    const struct
    {
        QStringList arguments;
        std::function<void()> setUp;
        QString stdoutFile;
        int exitCode;
        const char *err;
    } cases[] = {
        {list, {}, full, 1, "rotam-pdf: standard output: No space left on device\n"},
        {json, {}, full, 1, "rotam-pdf: standard output: No space left on device\n"},
        {pdf, {}, full, 1, "rotam-pdf: -: No space left on device\n"},
        {list, toClosedPipe, {}, -1, ""},
        {json, toClosedPipeIgnoringSigpipe, {}, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const ProgramRun r = runProgram(c.arguments, c.setUp, c.stdoutFile);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err.toStdString(), c.err);
    }
    close(readerGone);
}

TEST(RotamPdf, TermDuringAJobLeavesNoPartialFileAndTheOldPdf)
{
    QTemporaryDir dir;
    const QString mail = dir.filePath(QStringLiteral("many.txt"));
    writeFile(mail, manyIssues(400).toUtf8());
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    writeFile(pdf, "old");
    QProcess process;
    process.start(QStringLiteral(ROTAM_PDF_PATH), {QStringLiteral("-o"), pdf, mail});
    QElapsedTimer waited;
    waited.start();
    while (hiddenFiles(dir.path()).isEmpty() && process.state() != QProcess::NotRunning &&
           waited.elapsed() < 30000)
        QThread::msleep(1);
    ASSERT_EQ(hiddenFiles(dir.path()).size(), 1)
        << "the job ended before its partial file was seen";
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << "ended by the signal, as it was sent";
    EXPECT_EQ(hiddenFiles(dir.path()), QStringList());
    EXPECT_EQ(contents(pdf), "old");
}

// Read from a pipe, not a terminal: a line per tenth of the pages, from 50 pages on.
TEST(RotamPdf, ProgressIsALinePerTenthOfALongJob)
{
    const struct
    {
        int pages;
        QList<int> lines; // the pages each line reports
    } cases[] = {
        {49, {}},
        {50, {5, 10, 15, 20, 25, 30, 35, 40, 45, 50}},
        {57, {6, 12, 18, 23, 29, 35, 40, 46, 52, 57}},
    };
    QTemporaryDir dir;
    const QString mail = dir.filePath(QStringLiteral("many.txt"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pages);
        writeFile(mail, manyIssues(c.pages).toUtf8());
        const ProgramRun r =
            runProgram({QStringLiteral("-o"), dir.filePath(QStringLiteral("out.pdf")), mail});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QByteArray expected;
        for (const int page : c.lines)
            expected += "rotam-pdf: page " + QByteArray::number(page) + " of " +
                        QByteArray::number(c.pages) + '\n';
        EXPECT_EQ(r.err.toStdString(), expected.toStdString());
    }
}

TEST(RotamPdf, SelectChoosesWhatListAndJsonShowInListOrder)
{
    const auto select = [](const char *format, const char *indexes) {
        return run({QString::fromLatin1(format), QStringLiteral("--select"),
                    QString::fromLatin1(indexes), example("rotam-digest-0124-0127.txt")});
    };
    EXPECT_EQ(select("--list", "4,2").out, QStringLiteral("2\t第１２５回\n4\t第１２７回\n"));
    const QJsonArray issues = QJsonDocument::fromJson(select("--json", "3,1").out.toUtf8())
                                  .object()
                                  .value(QStringLiteral("issues"))
                                  .toArray();
    ASSERT_EQ(issues.size(), 2);
    EXPECT_EQ(issues[0].toObject().value(QStringLiteral("Index")).toInt(), 1);
    EXPECT_EQ(issues[1].toObject().value(QStringLiteral("Index")).toInt(), 3);
    for (const char *format : {"--list", "--json"}) {
        const ToolRun r = select(format, "2,9");
        EXPECT_EQ(r.exitCode, 1) << format;
        EXPECT_TRUE(r.out.isEmpty()) << format;
        EXPECT_EQ(r.err, QStringLiteral("rotam-pdf: no issue has the record index 9\n"));
    }
}

TEST(RotamPdf, HelpNamesTheProgramAndEveryKindOfMail)
{
    const ProgramRun r = runProgram({QStringLiteral("--help")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.startsWith("Usage: rotam-pdf [options] FILE...\n")) << r.out.toStdString();
    for (const char *kind : {"CP932", "UTF-8", "ISO-2022-JP", ".eml", "mbox", "Maildirs"})
        EXPECT_TRUE(r.out.contains(kind)) << kind;
}

namespace {

QJsonArray jsonIssues(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8())
        .object()
        .value(QStringLiteral("issues"))
        .toArray();
}

// The ids of a --list output, in its order.
QStringList listedIds(const QString &list)
{
    QStringList ids;
    for (const QString &line : list.split(u'\n', Qt::SkipEmptyParts))
        ids << line.section(u'\t', 0, 0);
    return ids;
}

class RotamPdfLibrary : public ::testing::Test
{
protected:
    ToolRun onLibrary(QStringList arguments)
    {
        arguments.prepend(library);
        arguments.prepend(QStringLiteral("--library"));
        return run(arguments);
    }

    QTemporaryDir dir;
    QString library = dir.filePath(QStringLiteral("library.sqlite"));
    const QStringList mail{example("rotam-digest-0124-0127.txt"), example("rotam-0123.txt"),
                           example("rotam-0132-0134.mbox")};
};

} // namespace

TEST_F(RotamPdfLibrary, KeepsWhatItReadsAsTheFilesShowIt)
{
    const ToolRun plainList = run(QStringList{QStringLiteral("--list")} + mail);
    const ToolRun plainJson = run(QStringList{QStringLiteral("--json")} + mail);
    const ToolRun added = onLibrary(QStringList{QStringLiteral("--list")} + mail);
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    const ToolRun again = onLibrary(QStringList{QStringLiteral("--list")} + mail);
    EXPECT_EQ(again.out, added.out); // a repeat across runs is no new issue
    const ToolRun kept = onLibrary({QStringLiteral("--list")});
    EXPECT_EQ(kept.out, added.out);
    // The titles in the same order as without a library; only the numbers differ.
    const auto titles = [](const QString &list) {
        QStringList result;
        for (const QString &line : list.split(u'\n', Qt::SkipEmptyParts))
            result << line.section(u'\t', 1);
        return result;
    };
    EXPECT_EQ(titles(kept.out), titles(plainList.out));

    // Every field back as parsed: the library's JSON, in list order, against the files'.
    const QJsonArray fromFiles = jsonIssues(plainJson.out);
    const QJsonArray fromLibrary = jsonIssues(onLibrary({QStringLiteral("--json")}).out);
    const QStringList ids = listedIds(kept.out);
    ASSERT_EQ(fromLibrary.size(), ids.size());
    const QStringList plainIndexes = listedIds(plainList.out);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        QJsonObject expected = fromFiles[plainIndexes[i].toInt() - 1].toObject();
        QJsonObject actual = fromLibrary[i].toObject();
        EXPECT_EQ(actual.take(QStringLiteral("Index")).toInteger(), ids[i].toLongLong());
        expected.remove(QStringLiteral("Index"));
        EXPECT_EQ(actual, expected) << i;
    }
}

TEST_F(RotamPdfLibrary, SelectTakesTheIdsTheListShows)
{
    const QStringList ids = listedIds(onLibrary(QStringList{QStringLiteral("--list")} + mail).out);
    ASSERT_GE(ids.size(), 3);
    const ToolRun two =
        onLibrary({QStringLiteral("--list"), QStringLiteral("--select"), ids[2] + u',' + ids[0]});
    EXPECT_EQ(listedIds(two.out), (QStringList{ids[0], ids[2]}));
    const ToolRun json = onLibrary({QStringLiteral("--json"), QStringLiteral("--select"), ids[1]});
    ASSERT_EQ(jsonIssues(json.out).size(), 1);
    EXPECT_EQ(jsonIssues(json.out)[0].toObject().value(QStringLiteral("Index")).toInteger(),
              ids[1].toLongLong());
    const ToolRun missing = onLibrary(
        {QStringLiteral("--list"), QStringLiteral("--select"), ids[0] + QStringLiteral(",999")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.out.isEmpty());
    EXPECT_EQ(missing.err, QStringLiteral("rotam-pdf: no issue has the id 999\n"));
}

TEST_F(RotamPdfLibrary, AWholePdfMarksItsIssuesPrintedAndAFailedOneDoesNot)
{
    const QStringList ids = listedIds(onLibrary(QStringList{QStringLiteral("--list")} + mail).out);
    ASSERT_GE(ids.size(), 3);
    const QString pdf = dir.filePath(QStringLiteral("today.pdf"));
    const QString args = QStringLiteral("--library\n%1\n--unprinted\n-o\n%2\n--select\n%3");
    const ProgramRun printed = runProgram(args.arg(library, pdf, ids[1]).split(u'\n'));
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    EXPECT_TRUE(isWholePdf(contents(pdf)));
    QStringList unprinted = ids;
    unprinted.removeAt(1);
    EXPECT_EQ(listedIds(onLibrary({QStringLiteral("--list"), QStringLiteral("--unprinted")}).out),
              unprinted);

    const ProgramRun failed = runProgram(
        args.arg(library, dir.filePath(QStringLiteral("no/such/folder.pdf")), ids[0]).split(u'\n'));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(listedIds(onLibrary({QStringLiteral("--list"), QStringLiteral("--unprinted")}).out),
              unprinted);
    // What was printed once is left out of the next --unprinted run.
    const ProgramRun rest = runProgram(args.arg(library, pdf, ids[0]).split(u'\n'));
    EXPECT_EQ(rest.exitCode, 0);
    const ProgramRun again = runProgram(args.arg(library, pdf, ids[0]).split(u'\n'));
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(
        QString::fromUtf8(again.err).contains(QStringLiteral("no issue has the id ") + ids[0]));
}

TEST_F(RotamPdfLibrary, ABrokenLibraryIsMovedAsideAndTheRunGoesOn)
{
    writeFile(library, QByteArray(5000, '#'));
    const ToolRun r = onLibrary({QStringLiteral("--list"), example("rotam-0123.txt")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.count(u'\n'), 1);
    const QStringList broken = QDir(dir.path()).entryList({QStringLiteral("*.broken-*")});
    ASSERT_EQ(broken.size(), 1);
    EXPECT_EQ(contents(dir.filePath(broken[0])), QByteArray(5000, '#'));
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("rotam-pdf: the library ") + library));
    EXPECT_TRUE(r.err.contains(dir.filePath(broken[0])));
    EXPECT_EQ(r.err.count(u'\n'), 1);

    const QString inAFile = dir.filePath(QStringLiteral("library.sqlite/inside.sqlite"));
    const ToolRun unusable = run({QStringLiteral("--library"), inAFile, QStringLiteral("--list")});
    EXPECT_EQ(unusable.exitCode, 1);
    EXPECT_TRUE(unusable.err.startsWith(QStringLiteral("rotam-pdf: ") + inAFile + u':'));
}

TEST_F(RotamPdfLibrary, ASecondProgramWaitsForTheLock)
{
    ASSERT_EQ(onLibrary({QStringLiteral("--list")}).exitCode, 0);
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lock"));
        db.setDatabaseName(library);
        ASSERT_TRUE(db.open());
        QSqlQuery lock(db);
        ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QProcess adding;
        adding.start(QStringLiteral(ROTAM_PDF_PATH),
                     {QStringLiteral("--library"), library, QStringLiteral("--list"),
                      example("rotam-0123.txt")});
        EXPECT_FALSE(adding.waitForFinished(1500)); // waiting, not failing
        ASSERT_TRUE(lock.exec(QStringLiteral("COMMIT")));
        ASSERT_TRUE(adding.waitForFinished(60000));
        EXPECT_EQ(adding.exitCode(), 0) << adding.readAllStandardError().toStdString();
        EXPECT_EQ(adding.readAllStandardOutput().count('\n'), 1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("lock"));
}
