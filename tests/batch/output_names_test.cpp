#include "batch/output_names.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vistrel
{

namespace
{

class OutputNamesTest : public testing::Test
{
protected:
    OutputNamesTest() { m_plan.outputFolder = m_folder.path(); }

    QStringList claimed(const QStringList& entries)
    {
        OutputNames names(m_plan);
        QStringList files;
        qint64 number = 0;
        for (const QString& text : entries) {
            Entry entry;
            entry.text = text;
            entry.number = ++number;
            files.append(QFileInfo(names.claim(entry).image).fileName());
        }
        return files;
    }

    void touch(const QString& name) { QFile(m_folder.filePath(name)).open(QIODevice::WriteOnly); }

    QTemporaryDir m_folder;
    Plan m_plan;
};

TEST_F(OutputNamesTest, TheSameAddressOrOneThatDiffersInCaseOnlyGetsANameOfItsOwn)
{
    EXPECT_EQ(claimed({u"http://a/X"_s, u"http://a/X"_s, u"http://a/x"_s}),
              (QStringList{u"http___a_X.png"_s, u"http___a_X(1).png"_s, u"http___a_x(2).png"_s}));
    EXPECT_EQ(claimed({u"http://\u00e9/"_s, u"http://e\u0301/"_s}).last(), u"http___e\u0301_(1).png"_s);
}

TEST_F(OutputNamesTest, AThumbnailsNameIsTakenToo)
{
    m_plan.thumbnail = QSize(10, 10);
    EXPECT_EQ(claimed({u"page"_s, u"page_T"_s}), (QStringList{u"page.png"_s, u"page_T(1).png"_s}));
    EXPECT_EQ(claimed({u"page_T"_s, u"page"_s}), (QStringList{u"page_T.png"_s, u"page(1).png"_s}));
}

TEST_F(OutputNamesTest, EarlierFilesAreAvoidedUnlessTheyMayBeReplaced)
{
    m_plan.naming = Naming::Number;
    touch(u"1.png"_s);
    EXPECT_EQ(claimed({u"aa"_s, u"bb"_s}), (QStringList{u"1(1).png"_s, u"2.png"_s}));
    m_plan.overwrite = true;
    EXPECT_EQ(claimed({u"aa"_s, u"aa"_s}), (QStringList{u"1.png"_s, u"2.png"_s}));
    m_plan.naming = Naming::Url;
    EXPECT_EQ(claimed({u"aa"_s, u"aa"_s}), (QStringList{u"aa.png"_s, u"aa(1).png"_s}));
}

TEST_F(OutputNamesTest, LongNamesAreCutAtACharacterAndStayDifferent)
{
    const QString long1 = u"http://a/"_s + u"\u20ac"_s.repeated(200);
    const auto files = claimed({long1, long1 + u"x"_s, long1});
    EXPECT_EQ(QSet<QString>(files.begin(), files.end()).size(), 3);
    for (const QString& file : files) {
        EXPECT_LE(file.toUtf8().size(), 255);
        EXPECT_GE(file.toUtf8().size(), 245);
        EXPECT_FALSE(file.contains(QChar::ReplacementCharacter));
        touch(file);
        EXPECT_TRUE(QFileInfo::exists(m_folder.filePath(file))) << file.toStdString();
    }
}

TEST_F(OutputNamesTest, NamesAreOneHarmlessComponent)
{
    const QStringList odd{
        u"../../etc/passwd"_s,          u"..."_s,    u"-rf"_s,   u"CON"_s, u"nul.html"_s, u"a\tb\x1b[0m"_s,
        u"http://user:secret@host/p"_s, u"..\\up"_s, u"end. ."_s};
    for (const QString& file : claimed(odd)) {
        EXPECT_FALSE(file.contains(u'/') || file.contains(u'\\') || file.contains(u'\t'))
            << file.toStdString();
        EXPECT_FALSE(file.startsWith(u'.') || file.startsWith(u'-')) << file.toStdString();
        EXPECT_FALSE(file.contains(u"secret"_s)) << file.toStdString();
        EXPECT_FALSE(file.startsWith(u"CON"_s, Qt::CaseInsensitive) || file.startsWith(u"nul"_s));
    }
}

} // namespace

} // namespace vistrel
