#include "batch/printable.h"
#include "batch/report_file.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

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
    const QByteArray line = reportLine(entry, Outcome::failed(u"bad\nthing"_s));
    EXPECT_EQ(line.count('\n'), 1);
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    EXPECT_EQ(object[u"line"].toInt(), 7);
    EXPECT_EQ(object[u"state"].toString(), u"failed"_s);
    EXPECT_TRUE(object[u"file"].isNull());
    EXPECT_TRUE(object[u"reason"].toString().startsWith(u"bad"_s));
    EXPECT_FALSE(object[u"entry"].toString().contains(u"pass"_s));
    EXPECT_EQ(object.size(), 10);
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
