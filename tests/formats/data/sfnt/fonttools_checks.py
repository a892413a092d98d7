# Checks fontTools makes of a font we wrote; exits non-zero with the reason.
import sys
from fontTools.ttLib import TTFont
font = TTFont(sys.argv[1], checkChecksums=2)
for tag in font.keys():
    font[tag]
if 'glyf' in font:
    glyf, maxp, head = font['glyf'], font['maxp'], font['head']
    stored = (maxp.maxPoints, maxp.maxContours)
    maxp.recalc(font)
    assert stored == (maxp.maxPoints, maxp.maxContours), stored
    boxes = []
    for name in font.getGlyphOrder():
        g = glyf[name]
        if g.numberOfContours == 0:
            continue
        box = (g.xMin, g.yMin, g.xMax, g.yMax)
        g.recalcBounds(glyf)
        assert box == (g.xMin, g.yMin, g.xMax, g.yMax), (name, box)
        assert font['hmtx'][name][1] == g.xMin, name
        boxes.append(box)
    union = tuple(f(b[i] for b in boxes) for i, f in enumerate((min, min, max, max)))
    assert union == (head.xMin, head.yMin, head.xMax, head.yMax), union
print('ok')
