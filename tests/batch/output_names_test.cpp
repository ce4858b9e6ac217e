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
        const auto journal = Journal::create(m_state.path(), {});
        OutputNames names(m_plan, **journal);
        QStringList files;
        qint64 number = 0;
        for (const QString& text : entries) {
            Entry entry;
            entry.text = text;
            entry.number = ++number;
            entry.target = text;
            const OutputFiles named = names.filesOf(*names.claim(entry));
            files.append(QFileInfo(named.images.first()).fileName());
        }
        return files;
    }

    void touch(const QString& name) { QFile(m_folder.filePath(name)).open(QIODevice::WriteOnly); }

    QTemporaryDir m_folder;
    QTemporaryDir m_state; // For the journal.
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
    m_plan.naming = u"number"_s;
    touch(u"1.png"_s);
    EXPECT_EQ(claimed({u"aa"_s, u"bb"_s}), (QStringList{u"1(1).png"_s, u"2.png"_s}));
    m_plan.overwrite = true;
    EXPECT_EQ(claimed({u"aa"_s, u"aa"_s}), (QStringList{u"1.png"_s, u"2.png"_s}));
    m_plan.naming = u"url"_s;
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

TEST_F(OutputNamesTest, ATemplateIsFilledFromTheEntry)
{
    m_plan.naming = u"{index}-{host}_{path}"_s;
    EXPECT_EQ(claimed({u"http://a.example/x/y?q=1"_s, u"b.example"_s}),
              (QStringList{u"1-a.example_x_y.png"_s, u"2-b.example_index.png"_s}));
    Entry entry;
    entry.text = entry.target = u"http://a/"_s;
    EXPECT_EQ(plainName(entry, u"{date} {width}x{height} {host}"_s, {QSize(3, 4), {}}, QDate(2024, 2, 29)),
              u"2024-02-29 3x4 a"_s);
    const QList<std::pair<QString, QString>> titles{{u" Tea:\n\t green/black "_s, u"Tea_ green_black"_s},
                                                    {u"../..\u202eexe"_s, u"_.._..exe"_s},
                                                    {u""_s, u"untitled"_s},
                                                    {u"\u00e9"_s.repeated(500), u"\u00e9"_s.repeated(60)}};
    for (const auto& [title, name] : titles)
        EXPECT_EQ(plainName(entry, u"{title}"_s, {QSize(), title}), name);
}

TEST_F(OutputNamesTest, ANameIsFreeOnlyWhenItIsSoInEveryFormat)
{
    m_plan.formats = {ImageFormat::Png, ImageFormat::Jpeg};
    m_plan.naming = u"number"_s;
    touch(u"1.jpg"_s);
    EXPECT_EQ(claimed({u"aa"_s}), (QStringList{u"1(1).png"_s}));
}

} // namespace

} // namespace vistrel
