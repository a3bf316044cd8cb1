#include "nimbrel-data/site/stylesheet.h"

namespace nimbrel::companion::site {

namespace {

// Wide tables scroll in their own box (.wide), so that the page is never wider than the screen. The charts keep
// their white background in the dark scheme: they are drawn for it.
constexpr std::string_view kStylesheet = R"css(:root {
  color-scheme: light dark;
  --text: #1d1f21;
  --back: #fcfcfa;
  --line: #c9ccd0;
  --head: #e9edf1;
  --link: #0a58a8;
}
@media (prefers-color-scheme: dark) {
  :root {
    --text: #e4e6e8;
    --back: #15171a;
    --line: #474c53;
    --head: #252a30;
    --link: #8cbcff;
  }
}
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body {
  margin: 0 auto;
  max-width: 72rem;
  padding: 0 1rem 2rem;
  font: 1rem/1.5 system-ui, -apple-system, "Segoe UI", sans-serif;
  color: var(--text);
  background: var(--back);
}
header { border-bottom: 1px solid var(--line); padding: 0.5rem 0; }
.site { margin: 0; font-weight: bold; font-size: 1.1rem; }
nav ul, ul.links {
  list-style: none;
  margin: 0.25rem 0;
  padding: 0;
  display: flex;
  flex-wrap: wrap;
  gap: 0.25rem 1.25rem;
}
a { color: var(--link); }
a.here { color: var(--text); font-weight: bold; text-decoration: none; }
h1 { font-size: 1.6rem; line-height: 1.25; margin: 1rem 0 0.5rem; }
h2 { font-size: 1.25rem; margin: 1.5rem 0 0.5rem; }
p { max-width: 45rem; }
.wide { max-width: 100%; overflow-x: auto; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; margin: 0.25rem 0 1rem; }
caption { caption-side: top; text-align: left; font-weight: bold; padding: 0.25rem 0; }
th, td { padding: 0.2rem 0.55rem; border-bottom: 1px solid var(--line); text-align: right; white-space: nowrap; }
thead th { background: var(--head); }
tbody th { font-weight: normal; }
tfoot th, tfoot td { font-weight: bold; border-top: 2px solid var(--line); }
figure { margin: 1rem 0; }
img { display: block; max-width: 100%; height: auto; background: #fff; }
figcaption { font-size: 0.9rem; }
footer { margin-top: 2rem; border-top: 1px solid var(--line); font-size: 0.85rem; }
@media (max-width: 30rem) {
  body { padding: 0 0.5rem 1rem; }
  h1 { font-size: 1.35rem; }
  th, td { padding: 0.15rem 0.3rem; font-size: 0.85rem; }
}
@media print {
  @page { margin: 1.5cm; }
  nav, ul.links, footer { display: none; }
  body { max-width: none; padding: 0; font-size: 8pt; line-height: 1.3; color: #000; background: #fff; }
  header { border: 0; padding: 0; }
  a { color: inherit; text-decoration: none; }
  h1 { margin-top: 0; }
  .wide { overflow: visible; }
  th, td { padding: 0.5pt 4pt; }
  thead th { background: none; }
  figure, table { break-inside: avoid; }
  img { max-width: 12cm; }
  h2 { margin: 0.5rem 0 0.25rem; }
  p { margin: 0.25rem 0; }
}
)css";

}  // namespace

std::string_view Stylesheet() { return kStylesheet; }

}  // namespace nimbrel::companion::site
