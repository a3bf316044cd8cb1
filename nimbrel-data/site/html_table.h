#pragma once
// A table of a page: a caption, one row of header cells, rows that each begin with a header cell (the day, the
// month), and rows of totals at the foot. Numbers go in as the text shown; a cell may link to another page.
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel::companion::site {

struct Cell {
    std::string text;  // UTF-8, escaped when written; may be empty
    std::string link;  // a file named from the site's folder ("1992/01.html"); empty for none
};

struct Table {
    std::string id;       // the element's id, unique on its page ("daily"); empty for none
    std::string caption;  // never empty
    std::vector<std::string> header;
    std::vector<std::vector<Cell>> rows;  // the first cell of a row is its header
    std::vector<std::vector<Cell>> foot;  // the same, under the rows
};

// The table's HTML for the page at `page` (named from the site's folder, for its links): in a box of its own that
// scrolls sideways when the table is wider than the screen, so that the page itself never does.
std::string TableHtml(const Table& table, std::string_view page);

}  // namespace nimbrel::companion::site
