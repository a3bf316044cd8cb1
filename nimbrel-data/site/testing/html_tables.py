"""The tables of a page of the site read back, as a reader's eye sees them: by their id, each with its caption,
its header cells and its rows and foot rows as lists of cell texts (a link's text included)."""
import html.parser


class Table:
    def __init__(self, id):
        self.id, self.caption, self.header, self.rows, self.foot = id, "", [], [], []

    def by_row_header(self):
        """The rows (foot rows included) by the text of their first cell."""
        return {row[0]: row for row in self.rows + self.foot}


class _Reader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tables, self.table, self.part, self.row, self.cell = {}, None, None, None, None
        self.in_caption = False

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.table = Table(dict(attrs).get("id", ""))
            self.part = "rows"
        elif self.table is None:
            return
        elif tag == "caption":
            self.in_caption = True
        elif tag in ("thead", "tbody", "tfoot"):
            self.part = {"thead": "header", "tbody": "rows", "tfoot": "foot"}[tag]
        elif tag == "tr":
            self.row = []
        elif tag in ("th", "td"):
            self.cell = ""

    def handle_endtag(self, tag):
        if self.table is None:
            return
        if tag == "caption":
            self.in_caption = False
        elif tag in ("th", "td") and self.cell is not None:
            self.row.append(self.cell.strip())
            self.cell = None
        elif tag == "tr" and self.row is not None:
            if self.part == "header":
                self.table.header = self.row
            else:
                getattr(self.table, self.part).append(self.row)
            self.row = None
        elif tag == "table":
            self.tables[self.table.id] = self.table
            self.table = None

    def handle_data(self, data):
        if self.in_caption:
            self.table.caption += data
        elif self.cell is not None:
            self.cell += data


def tables_of(path):
    reader = _Reader()
    with open(path, encoding="utf-8") as f:
        reader.feed(f.read())
    return reader.tables
