// The module "cairo": the chart's PNG and PDF (nimbrel-data/chart/cairo_pages.h).
#include "nimbrel-data/chart/cairo_pages.h"
#include "nimbrel-data/modules/module.h"

NIMBREL_DATA_MODULE("cairo", nimbrel::chart::CairoPages, nimbrel::chart::CairoPagesCode())
