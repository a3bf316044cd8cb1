#pragma once
// Text made safe to put into a page: valid UTF-8 without control characters (a tab becomes a blank, anything else
// U+FFFD, as the charts show it), with the characters that HTML gives a meaning written as references, so that a
// city named "<script>" shows as text, in an element or in a quoted attribute alike.
#include <string>
#include <string_view>

namespace nimbrel::companion::site {

// `text` (UTF-8 from the log, NIMB.CFG or the command line) with & < > " ' written as &amp; &lt; &gt; &quot; &#39;.
std::string HtmlText(std::string_view text);

}  // namespace nimbrel::companion::site
