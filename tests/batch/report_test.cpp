#include "batch/printable.h"
#include "batch/progress.h"
#include "batch/report_file.h"
#include "batch/run_summary.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <sstream>

using namespace Qt::StringLiterals;

namespace vistrel
{

namespace
{

TEST(Report, ALineIsOneObjectWhateverTheEntryHolds)
{
    Entry entry;
    entry.line = 7;
    entry.text = u"http://user:pass@host/\"\u2028\x1b[2J"_s;
    const QByteArray line =
        reportLine(ReportFile::Format::JsonLines, entry, Outcome::failed(u"bad\nthing"_s));
    EXPECT_EQ(line.count('\n'), 1);
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    EXPECT_EQ(object[u"line"].toInt(), 7);
    EXPECT_EQ(object[u"state"].toString(), u"failed"_s);
    EXPECT_TRUE(object[u"file"].isNull());
    EXPECT_TRUE(object[u"reason"].toString().startsWith(u"bad"_s));
    EXPECT_FALSE(object[u"entry"].toString().contains(u"pass"_s));
}

TEST(Progress, AnAddressIsShownAsItIsWrittenWhateverItHolds)
{
    std::stringstream in;
    std::stringstream shown;
    Streams streams{in, shown, shown};
    Progress progress(streams);
    Entry entry;
    entry.line = 7;
    entry.list = u"%6.txt"_s;
    entry.text = u"http://x.test/%1/%2C%3A%4"_s;
    Outcome converted;
    converted.state = EntryState::Converted;
    converted.file = u"%20%5.png"_s;
    converted.size = {1280, 800};
    progress.finished(entry, Outcome::failed(u"it says %1"_s));
    progress.finished(entry, converted);
    EXPECT_EQ(shown.str(), "failed http://x.test/%1/%2C%3A%4 (line 7 of %6.txt): it says %1\n"
                           "converted http://x.test/%1/%2C%3A%4 -> %20%5.png (1280 x 800 px, 0.0 s)\n");

    converted.note = u"the script failed: \x1b]0;x\x07"_s; // In the words of a page.
    progress.finished(entry, converted);
    EXPECT_EQ(shown.str().find_first_of("\x1b\x07"), std::string::npos);
}

TEST(Report, ACellCannotBecomeAFormula)
{
    Entry entry;
    for (const QString& text : {u"=1+2"_s, u"+1"_s, u"-1"_s, u"@x"_s}) {
        entry.text = text;
        const QByteArray row = reportLine(ReportFile::Format::Csv, entry, {});
        EXPECT_TRUE(row.contains(",\"'" + text.toUtf8() + "\",")) << row.constData();
    }
    entry.text = u"say \"hi\", you"_s;
    EXPECT_TRUE(reportLine(ReportFile::Format::Csv, entry, {}).contains("\"say \"\"hi\"\", you\""));
    EXPECT_EQ(reportHeading(ReportFile::Format::Csv).count(','),
              reportLine(ReportFile::Format::Csv, {}, {}).count(','));
}

TEST(Summary, FailuresAreGroupedWhateverIsParticularToOne)
{
    RunSummary summary;
    Entry entry;
    entry.text = u"first"_s;
    for (const QString& reason :
         {u"\"/a/b\" does not exist"_s, u"\"/c\" does not exist"_s, u"the line is not UTF-8 text"_s})
        summary.add(entry, Outcome::failed(reason));
    const QStringList lines = summary.lines(1500, u"/out"_s);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(u"0 converted, 3 failed"_s));
    EXPECT_TRUE(lines[1].contains(u"2 failed: "_s) && lines[1].contains(u"does not exist"_s));
    EXPECT_TRUE(lines[2].contains(u"UTF-8"_s)) << "no number of one entry's";
}

TEST(Report, WhatPeopleReadHoldsNoControlCharacter)
{
    const QString shown = printable(u"a\r\nb\x1b]0;x\x07\u202ec\u0085"_s);
    for (const QChar character : shown)
        EXPECT_TRUE(character.isPrint() || character == QChar::ReplacementCharacter);
    EXPECT_EQ(printable(u"\u65e5\u672c http://h/@x"_s), u"\u65e5\u672c http://h/@x"_s);
}

} // namespace

} // namespace vistrel
