#include "nimbrel-data/site/html_table.h"

#include "nimbrel-data/site/html_text.h"
#include "nimbrel-data/site/site_paths.h"

namespace nimbrel::companion::site {

namespace {

std::string CellText(const Cell& cell, std::string_view page) {
    if (cell.link.empty()) return HtmlText(cell.text);
    return "<a href=\"" + HtmlText(RelativeLink(page, cell.link)) + "\">" + HtmlText(cell.text) + "</a>";
}

void Rows(std::string& html, const std::vector<std::vector<Cell>>& rows, std::string_view page) {
    for (const std::vector<Cell>& row : rows) {
        html += "<tr>";
        for (size_t i = 0; i < row.size(); ++i) {
            html += i == 0 ? "<th scope=\"row\">" : "<td>";
            html += CellText(row[i], page);
            html += i == 0 ? "</th>" : "</td>";
        }
        html += "</tr>\n";
    }
}

}  // namespace

std::string TableHtml(const Table& table, std::string_view page) {
    std::string html = "<div class=\"wide\">\n<table";
    if (!table.id.empty()) html += " id=\"" + HtmlText(table.id) + "\"";
    html += ">\n<caption>" + HtmlText(table.caption) + "</caption>\n<thead>\n<tr>";
    for (const std::string& name : table.header) html += "<th scope=\"col\">" + HtmlText(name) + "</th>";
    html += "</tr>\n</thead>\n";
    if (!table.rows.empty()) {
        html += "<tbody>\n";
        Rows(html, table.rows, page);
        html += "</tbody>\n";
    }
    if (!table.foot.empty()) {
        html += "<tfoot>\n";
        Rows(html, table.foot, page);
        html += "</tfoot>\n";
    }
    return html + "</table>\n</div>\n";
}

}  // namespace nimbrel::companion::site
