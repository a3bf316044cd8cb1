// The site's own machinery: escaping, links, the page's blocks, the daily table and the incremental writer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/testing/temp_dir.h"
#include "nimbrel-data/site/daily_table.h"
#include "nimbrel-data/site/html_text.h"
#include "nimbrel-data/site/page.h"
#include "nimbrel-data/site/site_charts.h"
#include "nimbrel-data/site/site_paths.h"
#include "nimbrel-data/site/site_writer.h"
#include "posix/whole_file.h"

namespace nimbrel::companion::site {
namespace {

TEST(HtmlText, EscapesWhatHtmlGivesAMeaningAndMendsWhatIsNoText) {
    struct Case {
        std::string text, html;
    };
    const Case cases[] = {
        {"Millbrook", "Millbrook"},
        {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
        {"Tom & \"Jerry\"", "Tom &amp; &quot;Jerry&quot;"},
        {"&amp;", "&amp;amp;"},
        {"K\xc3\xb6ln \xe2\x98\xba", "K\xc3\xb6ln \xe2\x98\xba"},  // UTF-8 as it is
        {"a\tb\x01"
         "c",
         "a b\xef\xbf\xbd"
         "c"},                          // a tab, a control byte
        {"\xff<", "\xef\xbf\xbd&lt;"},  // not UTF-8
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HtmlText(c.text), c.html) << c.text;
}

TEST(SitePaths, NameTheFilesAndLinkThemRelatively) {
    EXPECT_EQ(MonthPage(1992, 1), "1992/01.html");
    EXPECT_EQ(MonthChart(2024, 12), "2024/12.svg");
    EXPECT_EQ(YearPage(850), "0850/index.html");
    EXPECT_EQ(YearChart(-5), "-0005/year.svg");
    struct Case {
        std::string from, to, link;
    };
    const Case cases[] = {
        {"index.html", "1992/01.html", "1992/01.html"},        {"1992/01.html", "1992/01.svg", "01.svg"},
        {"1992/01.html", "1993/02.html", "../1993/02.html"},   {"1992/01.html", "style.css", "../style.css"},
        {"1992/index.html", "1992/index.html", "index.html"},  {"climate.html", "records.html", "records.html"},
        {"1992/01.html", "1992x/01.html", "../1992x/01.html"},  // a folder that only begins alike is another one
    };
    for (const Case& c : cases) EXPECT_EQ(RelativeLink(c.from, c.to), c.link) << c.from << " to " << c.to;
}

TEST(Page, IsOneDocumentWithItsHeadNavigationAndEscapedBlocks) {
    Page page("1992/01.html", "<Millbrook>", "January 1992", {{"Latest", "index.html"}, {"January", "1992/01.html"}});
    page.Paragraph("");
    page.Paragraph("Mean 27.5 & dry");
    page.Links("Months", {});
    page.Figure("1992/01.svg", "Chart \"of\" January", "", {1000, 560});
    const std::string html = page.Html();
    for (const char* part :
         {"<!DOCTYPE html>\n<html lang=\"en\">",
          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">",
          "<title>January 1992 - &lt;Millbrook&gt;</title>", "<link rel=\"stylesheet\" href=\"../style.css\">",
          "<a href=\"../index.html\">&lt;Millbrook&gt;</a>", "<a href=\"01.html\" class=\"here\">January</a>",
          "<h1>January 1992</h1>", "<p>Mean 27.5 &amp; dry</p>",
          "<img src=\"01.svg\" alt=\"Chart &quot;of&quot; January\" width=\"1000\" height=\"560\">"})
        EXPECT_NE(html.find(part), std::string::npos) << part;
    for (const char* absent : {"<p></p>", "<ul class=\"links\"", "<figcaption>", "<script"})
        EXPECT_EQ(html.find(absent), std::string::npos) << absent;
}

TEST(DailyTable, HasARowForEveryCalendarDayWithTheSummarysFiguresOfEachDay) {
    climate::MonthSummary month;
    month.totals.year = 1992, month.totals.month = 2, month.totals.daysInMonth = 29;
    // Day 2 is missing; day 3 has no humidity.
    month.days = {{1, 34, 21, 0.25, true, 30.12, 28, 25, 62, 100}, {3, 41, 30, 0, false, 29.78, 38, 35, {}, 40}};
    climate::SummaryHeading heading;
    heading.bases = climate::DefaultBases(values::UnitSystem::American);
    const Table table = DailyTable(month, heading);
    EXPECT_EQ(table.header, (std::vector<std::string>{"DAY", "HIGH", "LOW", "MEAN", "HDD", "CDD", "PRECIP", "SNOW",
                                                      "BARO", "RH", "CLOUD"}));
    ASSERT_EQ(table.rows.size(), 29u);
    auto texts = [&](size_t row) {
        std::vector<std::string> out;
        for (const Cell& cell : table.rows[row]) out.push_back(cell.text);
        return out;
    };
    // The mean (34 + 21) / 2 = 27.5, 65 - 27.5 = 37.5 heating degree days.
    EXPECT_EQ(texts(0),
              (std::vector<std::string>{"1", "34", "21", "27.5", "37.5", "0.0", "0.25", "Y", "30.12", "62", "100"}));
    EXPECT_EQ(texts(1), (std::vector<std::string>{"2"}));
    EXPECT_EQ(texts(2),
              (std::vector<std::string>{"3", "41", "30", "35.5", "29.5", "0.0", "0.00", "", "29.78", "", "40"}));
    EXPECT_EQ(texts(28), (std::vector<std::string>{"29"}));
}

TEST(SiteCharts, AChartCarriesTheStampOfWhatItShowsWhichChangesWithAnyOfIt) {
    climate::MonthDays month{
        1992, 1, {{1, 34, 21, 0.25, true, 30.12, 28, 25, 62, 100}, {2, 41, 30, 0, false, 29.92, 38, 35, {}, 40}}};
    const chart::ChartRequest request = MonthChart(month, values::UnitSystem::American, "Millbrook");
    const std::vector<DrawnChart> drawn = DrawCharts({{request, std::nullopt}, {request, std::nullopt}});
    ASSERT_EQ(drawn.size(), 2u);
    ASSERT_EQ(drawn[0].problem, "");
    EXPECT_TRUE(drawn[0].svg.starts_with("<?xml"));
    EXPECT_TRUE(Stamped(drawn[0].svg, ChartStamp(request)));
    EXPECT_TRUE(drawn[0].svg == drawn[1].svg);

    climate::MonthDays warmer = month;
    warmer.days[1].high = 42;
    for (const chart::ChartRequest& other : {MonthChart(warmer, values::UnitSystem::American, "Millbrook"),
                                             MonthChart(month, values::UnitSystem::Metric, "Millbrook"),
                                             MonthChart(month, values::UnitSystem::American, "Millbrook2")})
        EXPECT_FALSE(Stamped(drawn[0].svg, ChartStamp(other)));

    chart::YearChartRequest year;
    year.mean[0] = {30.5, 31.0};
    const std::vector<DrawnChart> years = DrawCharts({{std::nullopt, year}});
    ASSERT_EQ(years[0].problem, "");
    EXPECT_TRUE(Stamped(years[0].svg, ChartStamp(year)));
    year.mean[0].normal = 31.5;
    EXPECT_FALSE(Stamped(years[0].svg, ChartStamp(year)));
}

class SiteWriterTest : public ::testing::Test {
protected:
    std::string Read(const std::string& name) const {
        std::ifstream in(root_ + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The names in the site's folders, temporaries included.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_))
            names.push_back(std::filesystem::relative(entry.path(), root_).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    console::testing::TempDir dir_;
    std::string root_ = (dir_.Path() / "site").string();
};

TEST_F(SiteWriterTest, WritesOnlyWhatChangedAndEverythingWhenForced) {
    {
        SiteWriter writer(root_, false);
        writer.Add("index.html", "<p>1</p>");
        writer.Add("1992/01.html", "<p>January</p>");
        writer.Add("1992/01.svg", "<svg/>");
        ASSERT_EQ(writer.Commit(), "");
        EXPECT_EQ(writer.PagesWritten(), 2);
        EXPECT_EQ(writer.FilesWritten(), 3);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"1992", "1992/01.html", "1992/01.svg", "index.html"}));
    struct stat before {};
    ::stat((root_ + "/1992/01.html").c_str(), &before);
    {
        SiteWriter writer(root_, false);
        writer.Add("index.html", "<p>2</p>");
        writer.Add("1992/01.html", "<p>January</p>");
        writer.Add("1992/01.svg", "<svg/>");
        ASSERT_EQ(writer.Commit(), "");
        EXPECT_EQ(writer.PagesWritten(), 1);
        EXPECT_EQ(writer.FilesWritten(), 1);
        EXPECT_EQ(writer.Pages(), 2);
        EXPECT_EQ(writer.Files(), 3);
    }
    EXPECT_EQ(Read("index.html"), "<p>2</p>");
    struct stat after {};
    ::stat((root_ + "/1992/01.html").c_str(), &after);
    EXPECT_EQ(before.st_ino, after.st_ino);  // the same file, never replaced
    {
        SiteWriter writer(root_, true);
        writer.Add("index.html", "<p>2</p>");
        writer.Add("1992/01.html", "<p>January</p>");
        ASSERT_EQ(writer.Commit(), "");
        EXPECT_EQ(writer.PagesWritten(), 2);
    }
    // Readable by a web server of another user, as a file made with the umask is.
    struct stat page {};
    ::stat((root_ + "/index.html").c_str(), &page);
    EXPECT_EQ(page.st_mode & 0777, 0666 & ~posix::Umask());
}

TEST_F(SiteWriterTest, AFailureLeavesThePreviousSiteAsItWasWithoutTemporaries) {
    {
        SiteWriter writer(root_, false);
        writer.Add("index.html", "old");
        ASSERT_EQ(writer.Commit(), "");
    }
    std::filesystem::create_directories(root_ + "/1992");
    std::ofstream(root_ + "/1993") << "a file where a year's folder goes";
    SiteWriter writer(root_, false);
    writer.Add("index.html", "new");
    writer.Add("1992/01.html", "January");
    writer.Add("1993/01.html", "January");
    const std::string problem = writer.Commit();
    EXPECT_NE(problem.find("1993"), std::string::npos) << problem;
    EXPECT_EQ(writer.PagesWritten(), 0);
    EXPECT_EQ(Read("index.html"), "old");
    EXPECT_EQ(Names(), (std::vector<std::string>{"1992", "1993", "index.html"}));
}

}  // namespace
}  // namespace nimbrel::companion::site
