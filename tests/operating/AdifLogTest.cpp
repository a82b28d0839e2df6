/*
 * Checks the text of ADIF records and the file they are appended to. Contact supplies one
 * filled-in contact, which the tests log as it is or change first. The first test holds the record
 * as literal text; the file tests build their expectation with AdifRecordLine itself, so they
 * prove where and how often records are written but not their wording. Append answers with a
 * string that is empty on success and otherwise names the problem, and a failed append must leave
 * the file as it was.
 */
#include "station/operating/AdifLog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/operating/FakeClock.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDirectory.h"

namespace quellmark {
namespace {

using fakes::Utc;

// The results depend on these values together: Utc gives times on 16 December 2026, which makes
// the shower Geminids, and 144.37 MHz makes the band 2m.
LoggedContact Contact() {
    LoggedContact c;
    c.call = "PA3ABC";
    c.grid = "JO22";
    c.myCall = "G4XYZ";
    c.myGrid = "IO91WM";
    c.rstSent = "26";
    c.rstRcvd = "27";
    c.start = Utc(12, 1, 0.0);
    c.end = Utc(12, 7, 30.0);
    c.dialHz = 144'370'000.0;
    c.pings = 12;
    c.longestPingSeconds = 1.86;
    c.complete = "Y";
    c.comment = "first on 2m \xC3\xA9";  // not ASCII: ADI holds ASCII only
    return c;
}

TEST(AdifRecord, OneLineWithTheMeteorScatterFields) {
    // The number after a field name is the length of the value as written. The two bytes of the
    // accented letter become one "?", so the comment counts 13. The frequency is in MHz with six
    // decimals, 10 characters.
    EXPECT_EQ(AdifRecordLine(Contact()),
              "<CALL:6>PA3ABC <QSO_DATE:8>20261216 <TIME_ON:6>120100 <QSO_DATE_OFF:8>20261216 <TIME_OFF:6>120730 "
              "<BAND:2>2m <FREQ:10>144.370000 <MODE:4>MFSK <SUBMODE:9>QUELLMARK <RST_SENT:2>26 <RST_RCVD:2>27 "
              "<GRIDSQUARE:4>JO22 <MY_GRIDSQUARE:6>IO91WM <STATION_CALLSIGN:5>G4XYZ <PROP_MODE:2>MS "
              "<QSO_RANDOM:1>Y <NR_PINGS:2>12 <MAX_BURSTS:4>1.86 <MS_SHOWER:8>Geminids <QSO_COMPLETE:1>Y "
              "<COMMENT:13>first on 2m ? <APP_QUELLMARK_MODE:9>QUELLMARK <EOR>\n");
    LoggedContact bare = Contact();
    // Without a dial frequency both BAND and FREQ must go, and an empty grid drops its field
    // instead of writing one of length 0.
    bare.dialHz.reset();
    bare.grid.clear();
    const std::string line = AdifRecordLine(bare);
    EXPECT_EQ(line.find("<BAND"), std::string::npos);
    EXPECT_EQ(line.find("<FREQ"), std::string::npos);
    EXPECT_EQ(line.find("<GRIDSQUARE"), std::string::npos);
}

TEST(AdifRecord, BandsAndShowersByTable) {
    struct BandCase {
        double hz;
        const char* band;
    };
    // Both edges belong to the band: 144 and 148 MHz are 2m. A frequency outside the table, such
    // as 149 MHz, gives an empty name.
    for (const BandCase c : {BandCase{50'230'000, "6m"}, BandCase{70'230'000, "4m"}, BandCase{144'000'000, "2m"},
                             BandCase{148'000'000, "2m"}, BandCase{432'300'000, "70cm"}, BandCase{149'000'000, ""},
                             BandCase{28'145'000, "10m"}}) {
        EXPECT_EQ(AdifBand(c.hz), c.band) << c.hz;
    }
    using namespace std::chrono;
    struct ShowerCase {
        year_month_day day;
        const char* shower;
    };
    // The Quadrantids run over New Year, so 30 December and 3 January must both find them, which a
    // plain test of start <= day <= end within one year would miss. A day outside the table gives
    // an empty name.
    for (const ShowerCase c : {ShowerCase{2027y / August / 12, "Perseids"}, ShowerCase{2027y / January / 3, "Quadrantids"},
                               ShowerCase{2026y / December / 30, "Quadrantids"}, ShowerCase{2026y / December / 14, "Geminids"},
                               ShowerCase{2026y / December / 21, "Ursids"}, ShowerCase{2027y / April / 22, "Lyrids"},
                               ShowerCase{2027y / May / 6, "Eta Aquariids"}, ShowerCase{2027y / March / 10, ""}}) {
        EXPECT_EQ(ShowerOn(UtcTime(sys_days(c.day))), c.shower) << static_cast<unsigned>(c.day.month()) << "/"
                                                                   << static_cast<unsigned>(c.day.day());
    }
}

TEST(AdifLog, TheHeaderOnlyIntoAnEmptyFileAndEachRecordWhole) {
    fakes::TempDirectory dir;
    const AdifLog log(dir.File("quellmark_log.adi"), "0.1.0");
    // The time passed in goes into the header as 120800. The second append finds a file with
    // content, so its 12:09 appears nowhere.
    ASSERT_EQ(log.Append(Contact(), Utc(12, 8, 0.0)), "");
    ASSERT_EQ(log.Append(Contact(), Utc(12, 9, 0.0)), "");
    const std::string text = dir.Read("quellmark_log.adi");
    // rfind with position 0 can match at the very start only, which makes this a test of the
    // prefix.
    EXPECT_EQ(text.rfind("Quellmark contact log\n<ADIF_VER:5>3.1.6 <CREATED_TIMESTAMP:15>20261216 120800 "
                         "<PROGRAMID:9>Quellmark <PROGRAMVERSION:5>0.1.0 <EOH>\n",
                         0),
              0u);
    // The first and the last <EOH> are the same one, so the second append added no header.
    EXPECT_EQ(text.find("<EOH>"), text.rfind("<EOH>"));
    std::string records = AdifRecordLine(Contact());
    records += AdifRecordLine(Contact());
    // 6 is the length of "<EOH>" and its line break, so the comparison covers everything after the
    // header.
    EXPECT_EQ(text.substr(text.find("<EOH>\n") + 6), records);
}

TEST(AdifLog, AFullDiskADirectoryOrAFifoLogNothingAndSaySo) {
    fakes::TempDirectory dir;
    const std::string path = dir.File("quellmark_log.adi");
    const AdifLog log(path, "0.1.0");
    ASSERT_EQ(log.Append(Contact(), Utc(12, 8, 0.0)), "");
    const std::string before = dir.Read("quellmark_log.adi");
    {
        // A record is longer than 40 bytes, so the write can start but not finish, and the part
        // written has to be taken back. The braces end the limit before the append at 12:10, which
        // must succeed.
        const fakes::FileSizeLimit full(before.size() + 40);  // part of a record would fit
        ASSERT_TRUE(full.Ok());
        const std::string problem = log.Append(Contact(), Utc(12, 9, 0.0));
        EXPECT_NE(problem.find("Cannot log the contact"), std::string::npos) << problem;
        EXPECT_NE(problem.find("nothing was written"), std::string::npos) << problem;
    }
    EXPECT_EQ(dir.Read("quellmark_log.adi"), before);
    ASSERT_EQ(log.Append(Contact(), Utc(12, 10, 0.0)), "");  // and the next one is whole again
    std::string after = before;
    after += AdifRecordLine(Contact());
    EXPECT_EQ(dir.Read("quellmark_log.adi"), after);

    std::filesystem::create_directory(dir.File("folder.adi"));
    // "Is a directory" is the system's own text for EISDIR.
    EXPECT_NE(AdifLog(dir.File("folder.adi"), "0.1.0").Append(Contact(), Utc(12, 0, 0.0)).find("Is a directory"),
              std::string::npos);
    // Opening a FIFO for writing waits for a reader by default and there is none here, so an
    // Append that did so would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(dir.File("fifo.adi").c_str(), 0644), 0);
    EXPECT_NE(AdifLog(dir.File("fifo.adi"), "0.1.0").Append(Contact(), Utc(12, 0, 0.0)).find("not a regular file"),
              std::string::npos);
}

}  // namespace
}  // namespace quellmark
