#include "nimbrel-data/site/page.h"

#include "nimbrel-data/site/html_text.h"
#include "nimbrel-data/site/site_paths.h"

namespace nimbrel::companion::site {

namespace {

std::string Href(std::string_view page, std::string_view target) {
    return "href=\"" + HtmlText(RelativeLink(page, target)) + "\"";
}

}  // namespace

Page::Page(std::string path, std::string_view site, std::string_view heading, const std::vector<Link>& navigation)
    : path_(std::move(path)) {
    const std::string title = heading == site ? HtmlText(site) : HtmlText(heading) + " - " + HtmlText(site);
    head_ = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<meta name=\"generator\" content=\"nimbrel-data\">\n"
            "<title>" + title + "</title>\n<link rel=\"stylesheet\" " + Href(path_, kStylesheet) + ">\n</head>\n"
            "<body>\n<header>\n<p class=\"site\"><a " + Href(path_, kIndexPage) + ">" + HtmlText(site) + "</a></p>\n";
    if (!navigation.empty()) {
        head_ += "<nav aria-label=\"Site\">\n<ul>\n";
        for (const Link& link : navigation) {
            const char* current = link.target == path_ ? " class=\"here\"" : "";
            head_ += "<li><a " + Href(path_, link.target) + current + ">" + HtmlText(link.text) + "</a></li>\n";
        }
        head_ += "</ul>\n</nav>\n";
    }
    head_ += "</header>\n<main>\n<h1>" + HtmlText(heading) + "</h1>\n";
}

void Page::Heading(std::string_view text) { body_ += "<h2>" + HtmlText(text) + "</h2>\n"; }

void Page::Paragraph(std::string_view text) {
    if (!text.empty()) body_ += "<p>" + HtmlText(text) + "</p>\n";
}

void Page::Links(std::string_view label, const std::vector<Link>& links) {
    if (links.empty()) return;
    body_ += "<ul class=\"links\" aria-label=\"" + HtmlText(label) + "\">\n";
    for (const Link& link : links)
        body_ += "<li><a " + Href(path_, link.target) + ">" + HtmlText(link.text) + "</a></li>\n";
    body_ += "</ul>\n";
}

void Page::AddTable(const Table& table) { body_ += TableHtml(table, path_); }

void Page::Figure(std::string_view source, std::string_view alternative, std::string_view caption, ImageSize size) {
    body_ += "<figure>\n<img src=\"" + HtmlText(RelativeLink(path_, source)) + "\" alt=\"" + HtmlText(alternative) +
             "\" width=\"" + std::to_string(size.width) + "\" height=\"" + std::to_string(size.height) + "\">\n";
    if (!caption.empty()) body_ += "<figcaption>" + HtmlText(caption) + "</figcaption>\n";
    body_ += "</figure>\n";
}

std::string Page::Html() const {
    return head_ + body_ + "</main>\n<footer>\n<p>Made by nimbrel-data from the weather log.</p>\n</footer>\n"
                           "</body>\n</html>\n";
}

}  // namespace nimbrel::companion::site
