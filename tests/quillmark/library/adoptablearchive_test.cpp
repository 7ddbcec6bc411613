/*
 * Pins down which names from the archive list may be taken in as skins. A table sends one name per
 * test through isAdoptableArchive(): plain zip names pass, while blank names, the list itself,
 * paths, drives, the map pack, weekly archives and stock archives are refused. The last test then
 * runs the complete stock list through the same function, as the table samples just two of its
 * names.
 */
#include "quillmark/library/adoptablearchive.h"

#include "common/gamefolder/gamefolder.h"
#include "quillmark/maintenance/mappack.h"
#include "tidemere/tidemerenames.h"

#include <gtest/gtest.h>

using namespace quillmark;

namespace {

struct NameCase
{
    // Becomes part of the test's name, so each label must be unique and made of ASCII letters,
    // digits or underscores.
    const char* label;
    QString line;
    bool adoptable;
};

// GoogleTest finds this by argument type and prints the label in place of the raw bytes of the
// struct.
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.label;
}

class AdoptableArchiveTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(AdoptableArchiveTest, OnlyArchivesThatCanBeSkins)
{
    EXPECT_EQ(isAdoptableArchive(GetParam().line), GetParam().adoptable) << GetParam().line.toStdString();
}

// Several refusals are repeated in other letter case, so matching must ignore case. The two Vesk
// names fix where the pattern counts: Ahri_vesk.ZIP is refused, but Ahri_Vesk.zip.zip passes
// because the pattern isn't at the very end.
INSTANTIATE_TEST_SUITE_P(
    Names, AdoptableArchiveTest,
    ::testing::Values(NameCase{"PlainSkin", QStringLiteral("x.zip"), true},
                      NameCase{"ChineseName", QStringLiteral("九尾 妖狐.zip"), true},
                      NameCase{"DotInside", QStringLiteral("a.b.zip"), true},
                      NameCase{"VeskNotAtTheEnd", QStringLiteral("Ahri_Vesk.zip.zip"), true},
                      NameCase{"Empty", QString(), false}, NameCase{"Blank", QStringLiteral("  "), false},
                      NameCase{"TheListItself", QStringLiteral("ClientZips.txt"), false},
                      NameCase{"TheListOtherCase", QStringLiteral("clientzips.TXT"), false},
                      NameCase{"ParentPath", QStringLiteral("../x.zip"), false},
                      NameCase{"ParentOnly", QStringLiteral(".."), false},
                      NameCase{"BackslashParent", QStringLiteral("..\\x.zip"), false},
                      NameCase{"SubFolder", QStringLiteral("sub/x.zip"), false},
                      NameCase{"BackslashFolder", QStringLiteral("sub\\x.zip"), false},
                      NameCase{"AbsolutePosix", QStringLiteral("/etc/x.zip"), false},
                      NameCase{"WindowsDrive", QStringLiteral("C:x.zip"), false},
                      NameCase{"MapPack", MapPack::ArchiveName, false},
                      NameCase{"MapPackOtherCase", QStringLiteral("qmmap.zip"), false},
                      NameCase{"WeeklySkin",
                               tidemere::TidemereNames::weeklyArchiveName(QStringLiteral("Ahri")), false},
                      NameCase{"WeeklySkinChinese",
                               tidemere::TidemereNames::weeklyArchiveName(QStringLiteral("阿狸")), false},
                      NameCase{"WeeklySkinOtherCase", QStringLiteral("Ahri_vesk.ZIP"), false},
                      NameCase{"StockFirst", QStringLiteral("Aatrox.zip"), false},
                      NameCase{"StockOtherCase", QStringLiteral("characterskins.zip"), false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AdoptableArchive, NoStockNameIsAdoptable)
{
    // SkipEmptyParts drops the empty piece that a closing line end would leave.
    const QStringList stock = QString::fromLatin1(qmk::GameFolder::StockClientZips())
                                  .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Guards the loop: if the separator didn't match, the split would give one long string, which
    // could be refused without testing a single stock name.
    ASSERT_EQ(stock.size(), 34);
    for (const QString& name : stock)
        EXPECT_FALSE(isAdoptableArchive(name)) << name.toStdString();
}

} // namespace
