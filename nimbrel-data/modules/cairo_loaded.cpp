// The command's PNG and PDF: from the module "cairo", loaded at the first call (nimbrel-data/chart/cairo_pages.h).
#include "nimbrel-data/chart/cairo_pages.h"
#include "nimbrel-data/modules/module.h"

namespace nimbrel::chart {

const CairoPages& CairoPagesCode() {
    static const CairoPages& code = companion::modules::LoadedModule<CairoPages>("cairo");
    return code;
}

}  // namespace nimbrel::chart
