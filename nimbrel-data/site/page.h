#pragma once
// A page of the site, built block by block in the order it reads: the head (its title, the viewport for small
// screens, the one stylesheet), the site's name and navigation, the page's heading, then headings, paragraphs,
// lists of links, tables and figures. Every text is escaped and every link made relative to the page, so that a
// page is valid HTML5 whatever the log and NIMB.CFG hold. Nothing runs in the page: it has no script, and it loads
// nothing but the stylesheet and its charts.
//
//     Page page("1992/01.html", "Millbrook", "January 1992", nav);
//     page.AddTable(daily);
//     page.Figure("1992/01.svg", "Chart of ...", "Highs, lows and precipitation", {1000, 560});
//     writer.Page(page.path(), page.Html());
#include <string>
#include <string_view>
#include <vector>

#include "nimbrel-data/site/html_table.h"

namespace nimbrel::companion::site {

struct Link {
    std::string text;
    std::string target;  // a file named from the site's folder
};

struct ImageSize {
    int width = 0;
    int height = 0;
};

class Page {
public:
    // The page at `path` (from the site's folder), whose heading is `heading`, in the site `site` (the place, or
    // --title): its <title> names both. `navigation` leads to the site's main pages; the link to the page itself
    // is marked as the current one.
    Page(std::string path, std::string_view site, std::string_view heading, const std::vector<Link>& navigation);

    const std::string& Path() const { return path_; }

    void Heading(std::string_view text);    // a heading under the page's own
    void Paragraph(std::string_view text);  // nothing for an empty text (an empty paragraph is an error)
    // A list of links; `label` names it for readers (its aria-label). Nothing for no links.
    void Links(std::string_view label, const std::vector<Link>& links);
    void AddTable(const Table& table);
    // The image at `source` (a file named from the site's folder) with its text alternative and its caption.
    void Figure(std::string_view source, std::string_view alternative, std::string_view caption, ImageSize size);

    // The whole document.
    std::string Html() const;

private:
    std::string path_;
    std::string head_;
    std::string body_;
};

}  // namespace nimbrel::companion::site
