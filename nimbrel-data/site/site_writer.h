#pragma once
// The site's files written into its folder, only those whose bytes changed (each compared with the file there, by
// content, never by time), and all at the end, together (posix::WriteWholeFiles): each changed file goes into a
// temporary file beside its place (".01.html.nimbrel-XXXXXX"), the temporaries are synced together, and only then
// is each renamed over its place, and the folders synced. A reader or a web server sees every file whole, as it
// was or as it is now, and a run that fails or is stopped before the renames leaves the previous site as it was
// (after a failure among them, some files are new and the others as they were).
//
//     SiteWriter writer(dir, force);
//     writer.Add("index.html", page.Html());
//     if (std::string problem = writer.Commit(); !problem.empty()) Complain(problem);
//     writer.PagesWritten();
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel::companion::site {

class SiteWriter {
public:
    // The site in the folder `root` (made, with the folders under it, when missing). With `force` every file added
    // is written, changed or not.
    SiteWriter(std::string root, bool force);

    // The file at `path` (from the site's folder, '/' between folders) is to hold `bytes`. Compares them with the
    // file there now, and keeps them to write when they differ. A file whose name ends in ".html" is a page.
    void Add(const std::string& path, std::string bytes);

    // Counts the file at `path` as added and unchanged when it is there and `upToDate` says so of its bytes (never
    // with `force`); returns whether it did. Then it need not be made again to be compared.
    bool KeepIf(const std::string& path, const std::function<bool(std::string_view bytes)>& upToDate);

    // Writes every file kept. What went wrong, naming the file ("", when all went well); no temporary is left, and
    // after a failure before the renames no file of the site has changed.
    [[nodiscard]] std::string Commit();

    int Pages() const { return pages_; }  // the pages added
    int Files() const { return files_; }  // every file added, pages included
    int PagesWritten() const { return pagesWritten_; }
    int FilesWritten() const { return filesWritten_; }  // pages included

private:
    struct Changed {
        std::string path;
        std::string bytes;
    };
    std::string root_;
    bool force_;
    std::vector<Changed> changed_;
    int pages_ = 0, files_ = 0, pagesWritten_ = 0, filesWritten_ = 0;
};

}  // namespace nimbrel::companion::site
