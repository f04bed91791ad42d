# The peer of the text library's Arabic tables: the keys (U+0621-U+063A,
# U+0640-U+064A and the lam-alef ligatures U+FEF5-U+FEFC) with their four
# contextual forms from Unicode's Presentation Forms-B (the code points whose
# compatibility decomposition is the letter tagged isolated, final, initial
# or medial, by Python's unicodedata), completed by the library's rules, and
# the join flags derived from the forms. One key a line:
#   <key> <isolated> <final> <medial> <initial> <joins previous> <joins next>
import unicodedata

forms = {}
for cp in range(0xFE70, 0xFF00):
    parts = unicodedata.decomposition(chr(cp)).split()
    if len(parts) == 2 and parts[0] in ("<isolated>", "<final>", "<initial>", "<medial>"):
        forms.setdefault(int(parts[1], 16), {})[parts[0][1:-1]] = cp

previous_only = {0x622, 0x623, 0x624, 0x625, 0x627, 0x629, 0x62F, 0x630, 0x631, 0x632, 0x648, 0x649}
rows = {}
for key in list(range(0x621, 0x63B)) + list(range(0x640, 0x64B)):
    f = forms.get(key, {})
    if key == 0x621:
        rows[key] = (0xFE80,) * 4
    elif key == 0x640:
        rows[key] = (0x640,) * 4
    elif key in previous_only:
        rows[key] = (f["isolated"], f["final"], f["final"], f["isolated"])
    else:
        rows[key] = (f["isolated"], f["final"], f["medial"], f["initial"])
for isolated in (0xFEF5, 0xFEF7, 0xFEF9, 0xFEFB):
    final = isolated + 1
    assert unicodedata.decomposition(chr(isolated)).startswith("<isolated>")
    assert unicodedata.decomposition(chr(final)).startswith("<final>")
    for key in (isolated, final):
        rows[key] = (isolated, final, final, isolated)

for key, (isolated, final, medial, initial) in sorted(rows.items()):
    joins_previous = initial != medial
    joins_next = initial != isolated
    if key == 0x640:
        joins_previous = joins_next = True
    print(key, isolated, final, medial, initial, int(joins_previous), int(joins_next))
