/*
 * Paints the program's built-in pictures in code: the icon, side panel, top bar, button face,
 * start picture and the backgrounds listed in kBackgrounds, each returned as a QImage. Every
 * picture is made from gradients, a few fixed shapes (bolt, socket, plug) and circuit-board
 * traces. The layout of the traces comes from a fixed-seed Rng, so each call repeats the same
 * layout. The trace placers share a list of taken rectangles: each emblem or ribbon placed adds
 * its box, and later ribbons shrink or are skipped to keep clear of it, so drawing order decides
 * which element gets the space.
 */
#include "ui/artwork.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace corvane::ui {

namespace {

// House colours: the top bar blue and the side panel amber set the tone.
QColor blue(int alpha = 255)
{
    return QColor(84, 147, 188, alpha);
}
QColor deepBlue(int alpha = 255)
{
    return QColor(26, 64, 108, alpha);
}
QColor amber(int alpha = 255)
{
    return QColor(230, 182, 19, alpha);
}
QColor white(int alpha = 255)
{
    return QColor(255, 255, 255, alpha);
}

// Small fixed-seed generator: the pictures must come out identical on every
// run so that tests and screenshots stay stable.
class Rng
{
public:
    // A zero seed is replaced because an xorshift state of zero would stay zero on every step.
    explicit Rng(quint32 seed) : m_state(seed ? seed : 0x9e3779b9u) {}

    // Each call advances the shared state, so the order of calls across all drawing functions
    // fixes every later value.
    quint32 next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Inclusive range.
    int between(int lo, int hi) { return lo + int(next() % quint32(hi - lo + 1)); }
    // The top 24 bits divided by 2^24 give a value in [0, 1) that never reaches 1.
    qreal unit() { return qreal(next() >> 8) / qreal(1 << 24); }
    // True with probability p: p <= 0 is never true and p >= 1 is always true.
    bool chance(qreal p) { return unit() < p; }

private:
    quint32 m_state;
};

// Pen colour and width are shared by the trace lines and the pad outlines.
struct TraceStyle
{
    QColor line;
    QColor padFill; // interior of a pad, so pads read as rings
    qreal width = 1.0;
    qreal pad = 2.5; // pad radius
    QColor accent;   // some pads are filled with this, when valid
    qreal accentShare = 0.0;
};

void drawPad(QPainter &p, QPointF at, const TraceStyle &st, Rng &rng)
{
    // The short-circuit draws a random value only when an accent colour is set, so styles without
    // an accent leave the random sequence untouched.
    const bool accent = st.accent.isValid() && rng.chance(st.accentShare);
    p.setPen(QPen(st.line, st.width));
    p.setBrush(accent ? st.accent : st.padFill);
    p.drawEllipse(at, st.pad, st.pad);
}

// One trace as a polyline with a pad at its far end.
struct Trace
{
    QPolygonF points;
};

// The union of all trace boxes, grown by margin on every side. An empty list leaves r null, which
// gives a 2*margin square centred on the origin.
QRectF boundsOf(const QList<Trace> &traces, qreal margin)
{
    QRectF r;
    for (const Trace &t : traces)
        r = r.isNull() ? t.points.boundingRect() : r.united(t.points.boundingRect());
    return r.adjusted(-margin, -margin, margin, margin);
}

// Each trace ends in a pad at its last point, so every trace must have at least one point.
void drawTraces(QPainter &p, const QList<Trace> &traces, const TraceStyle &st, Rng &rng)
{
    p.setBrush(Qt::NoBrush);
    QPen pen(st.line, st.width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    for (const Trace &t : traces) {
        // Pen and brush are set again on each pass because drawPad changes both.
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(t.points);
        drawPad(p, t.points.last(), st, rng);
    }
}

// A ribbon of parallel traces that starts at `start`, runs along `dir`, bends
// 45 degrees towards side*perp and runs along `dir` again. Bend points sit on
// the bisector so the ribbon keeps its spacing through the bend.
QList<Trace> planBundle(QPointF start, QPointF dir, QPointF perp, int count, qreal gap, qreal lead,
                        qreal diagonal, qreal tail, int side, Rng &rng)
{
    // k is tan(22.5 degrees). Pulling trace i's bend back by k * gap * i along dir puts every bend
    // on the bisector of the 45 degree corner. For example, with gap 8 the third trace (i = 2)
    // bends about 6.6 earlier on the side it turns towards.
    const qreal k = std::sqrt(2.0) - 1.0;
    // Unit vector halfway between dir and the chosen side of perp, so the diagonal runs at 45
    // degrees.
    const QPointF turn = (dir + perp * side) / std::sqrt(2.0);
    // Ends step like a staircase so neighbouring pads never touch.
    const bool outerLonger = rng.chance(0.5);
    QList<Trace> out;
    for (int i = 0; i < count; ++i) {
        const QPointF s = start + perp * (i * gap);
        const qreal shift = -side * k * gap * i;
        const QPointF b1 = s + dir * (lead + shift);
        const QPointF b2 = b1 + turn * diagonal;
        const int step = outerLonger ? i : count - 1 - i;
        // With count 3 and gap 8, the tails grow by 0, 10.4 and 20.8, longest on the outer trace
        // when outerLonger is set and on the inner one otherwise.
        const QPointF e = b2 + dir * (tail + step * gap * 1.3);
        Trace t;
        t.points << s << b1 << b2 << e;
        out << t;
    }
    return out;
}

// Ribbons entering from the picture's edges. `keep` receives the position
// along the edge (0..1) and says whether a ribbon may start there; rectangles
// in `taken` are kept clear, and every ribbon drawn is added to them.
template <typename Keep>
void drawEdgeTraces(QPainter &p, QSizeF size, qreal scale, qreal depth, qreal spacing,
                    const TraceStyle &st, Rng &rng, QList<QRectF> &taken, Keep keep)
{
    const qreal gap = 8.0 * scale;
    struct Edge
    {
        QPointF origin, along, dir;
        qreal length;
    };
    const qreal w = size.width(), h = size.height();
    // Top, right, bottom and left edges in turn. Each origin sits one unit outside the picture, so
    // ribbons enter from off-canvas; along runs along the edge and dir points inward.
    const Edge edges[] = {
        {QPointF(0, -1), QPointF(1, 0), QPointF(0, 1), w},
        {QPointF(w + 1, 0), QPointF(0, 1), QPointF(-1, 0), h},
        {QPointF(w, h + 1), QPointF(-1, 0), QPointF(0, -1), w},
        {QPointF(-1, h), QPointF(0, -1), QPointF(1, 0), h},
    };
    for (const Edge &e : edges) {
        // The first ribbon starts 0.3 to 0.8 spacing from the edge's start, and no ribbon starts
        // within 0.3 spacing of its end.
        qreal pos = spacing * (0.3 + rng.unit() * 0.5);
        while (pos < e.length - spacing * 0.3) {
            // The count is drawn even when keep refuses the position, so the advance below still
            // includes this ribbon's width.
            const int count = rng.between(2, 4);
            const qreal frac = pos / e.length;
            if (keep(frac)) {
                const int side = rng.chance(0.5) ? 1 : -1;
                const qreal lead = depth * (0.25 + 0.35 * rng.unit());
                const qreal diagonal = depth * (0.15 + 0.25 * rng.unit());
                const qreal tail = depth * (0.1 + 0.25 * rng.unit());
                // Where something is already drawn, try a shorter ribbon before giving up.
                for (qreal shrink : {1.0, 0.6, 0.35}) {
                    const QList<Trace> bundle =
                        planBundle(e.origin + e.along * pos, e.dir, e.along, count, gap,
                                   lead * shrink + gap * count * 0.5, diagonal * shrink,
                                   tail * shrink, side, rng);
                    // The margin of 1.5 gaps keeps neighbouring ribbons, and anything reserved
                    // before them, visibly apart.
                    const QRectF box = boundsOf(bundle, gap * 1.5);
                    const bool clear =
                        std::none_of(taken.cbegin(), taken.cend(),
                                     [&](const QRectF &r) { return r.intersects(box); });
                    if (clear) {
                        drawTraces(p, bundle, st, rng);
                        taken << box;
                        break;
                    }
                }
            }
            // The advance is 0.6 to 1.4 spacing plus the ribbon's own width. With spacing 80, gap
            // 8 and count 3, that is 48 to 112 plus 24.
            pos += spacing * (0.6 + rng.unit() * 0.8) + gap * count;
        }
    }
}

// Traces running along a strip on fixed lanes (y positions across it), with
// 45 degree jogs to the next lane; an occupancy grid keeps them apart. The
// strip runs along x from 0 to `length`.
void drawStripTraces(QPainter &p, qreal length, const QList<qreal> &lanes, qreal cell,
                     const TraceStyle &st, const TraceStyle &alt, Rng &rng, int attempts)
{
    // Two extra cells cover the partial last cell and one beyond. For example, length 1600 with
    // cell 4 gives 402 cells.
    const int cells = int(length / cell) + 2;
    const int laneCount = int(lanes.size());
    std::vector<std::vector<bool>> used(size_t(laneCount), std::vector<bool>(size_t(cells), false));

    // Ranges are clamped to the grid, so any cells off either end of the strip count as free.
    auto isFree = [&](int lane, int from, int to) {
        for (int c = std::max(0, from); c <= std::min(cells - 1, to); ++c)
            if (used[size_t(lane)][size_t(c)])
                return false;
        return true;
    };
    auto mark = [&](int lane, int from, int to) {
        for (int c = std::max(0, from); c <= std::min(cells - 1, to); ++c)
            used[size_t(lane)][size_t(c)] = true;
    };

    // Each attempt tries to place one trace; an attempt that fails goes on to the next, so
    // attempts caps the number of traces.
    for (int attempt = 0; attempt < attempts; ++attempt) {
        int lane = rng.between(0, laneCount - 1);
        // A start up to 4 cells before 0 lets traces enter from the strip's left end. The upper
        // bound keeps room for the 4-cell check ahead.
        int cur = rng.between(-4, cells - 6);
        if (!isFree(lane, cur - 2, cur + 4))
            continue;
        QPolygonF pts;
        pts << QPointF(cur * cell, lanes[lane]);
        mark(lane, cur - 2, cur);
        const int segments = rng.between(2, 4);
        for (int seg = 0; seg < segments; ++seg) {
            int run = rng.between(4, 26);
            int reached = cur;
            // Moves forward while the next two cells are free, leaving at least one free cell
            // before anything already taken. The run length is 4 to 26 cells.
            while (reached < cur + run && isFree(lane, reached + 1, reached + 2))
                ++reached;
            const bool blocked = reached < cur + run;
            mark(lane, cur, reached);
            cur = reached;
            pts << QPointF(cur * cell, lanes[lane]);
            // Stops after the last segment, or early when the run was cut short.
            if (seg == segments - 1 || blocked)
                break;
            const int target = lane + (rng.chance(0.5) ? 1 : -1);
            if (target < 0 || target >= laneCount)
                break;
            // The jog covers as many cells along the strip as the lanes are apart, which makes the
            // change of lane 45 degrees. Lanes 16 apart with cell 4 give a jog of 4.
            const int jog = int(std::lround(std::abs(lanes[target] - lanes[lane]) / cell));
            // The target lane must be free from one cell behind to three past the landing point,
            // and the current lane must be free along the jog.
            if (!isFree(target, cur - 1, cur + jog + 3) || !isFree(lane, cur + 1, cur + jog))
                break;
            mark(lane, cur, cur + jog);
            mark(target, cur - 1, cur + jog);
            cur += jog;
            lane = target;
            pts << QPointF(cur * cell, lanes[lane]);
        }
        // Traces whose ends are less than three cells apart are not drawn.
        if (pts.size() < 2 || QLineF(pts.first(), pts.last()).length() < cell * 3)
            continue;
        // Reserves two cells past the end as clearance around the pad.
        mark(lane, cur, cur + 2);
        // Attempts 0, 3, 6 and so on use the alternate style. This counts attempts, not traces
        // drawn.
        drawTraces(p, {Trace{pts}}, (attempt % 3 == 0) ? alt : st, rng);
    }
}

// Stylised lightning bolt filling the unit square, scaled into `box`.
QPolygonF boltShape(const QRectF &box)
{
    // Seven corners of the bolt in the unit square, scaled into box and drawn as one closed
    // polygon.
    static const QPointF unit[] = {
        {0.56, 0.00}, {0.16, 0.56}, {0.45, 0.56}, {0.32, 1.00},
        {0.84, 0.38}, {0.55, 0.38}, {0.80, 0.00},
    };
    QPolygonF poly;
    for (const QPointF &u : unit)
        poly << QPointF(box.left() + u.x() * box.width(), box.top() + u.y() * box.height());
    return poly;
}

void drawBolt(QPainter &p, const QRectF &box, const QColor &top, const QColor &bottom,
              const QPen &outline)
{
    const QPolygonF bolt = boltShape(box);
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(outline);
    p.setBrush(g);
    p.drawPolygon(bolt);
}

// Wall socket: plate, round recess, two holes and the earth clips.
void drawSocket(QPainter &p, QPointF c, qreal size, const QColor &line, const QColor &fill,
                qreal penWidth)
{
    // Every part is proportional to size: the plate has rounded corners of 0.18 size, and the
    // recess radius is 0.34 size.
    const qreal half = size / 2;
    p.setPen(QPen(line, penWidth));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(c.x() - half, c.y() - half, size, size), size * 0.18, size * 0.18);
    const qreal r = size * 0.34;
    p.drawEllipse(c, r, r);
    p.setBrush(line);
    const qreal hole = size * 0.05;
    p.drawEllipse(c + QPointF(-size * 0.13, 0), hole, hole);
    p.drawEllipse(c + QPointF(size * 0.13, 0), hole, hole);
    p.setBrush(Qt::NoBrush);
    const qreal clipW = size * 0.12;
    const qreal clipH = size * 0.05;
    p.drawRect(QRectF(c.x() - clipW / 2, c.y() - r, clipW, clipH));
    p.drawRect(QRectF(c.x() - clipW / 2, c.y() + r - clipH, clipW, clipH));
}

// Plug on a cable that comes in from `from`; the plug faces right.
void drawPlugAndCable(QPainter &p, QPointF from, QPointF plug, qreal size, const QColor &line,
                      const QColor &fill)
{
    // The cable's end lies 0.55 size left of the plug point, inside the body drawn later, so the
    // body hides the join.
    QPainterPath cable(from);
    cable.cubicTo(QPointF(from.x(), plug.y() + size * 1.2),
                  QPointF(plug.x() - size * 2.2, plug.y()),
                  QPointF(plug.x() - size * 0.55, plug.y()));
    // The cable is stroked twice, wide in the line colour and then narrow in the fill colour, so
    // it reads as an outlined tube.
    QPen outer(line, size * 0.22, Qt::SolidLine, Qt::RoundCap);
    p.setBrush(Qt::NoBrush);
    p.setPen(outer);
    p.drawPath(cable);
    QPen inner(fill, size * 0.10, Qt::SolidLine, Qt::RoundCap);
    p.setPen(inner);
    p.drawPath(cable);

    // Plug body and pins.
    p.setPen(QPen(line, size * 0.05));
    p.setBrush(fill);
    const QRectF body(plug.x() - size * 0.6, plug.y() - size * 0.28, size * 0.6, size * 0.56);
    p.drawRoundedRect(body, size * 0.12, size * 0.12);
    p.setBrush(line);
    p.drawRoundedRect(QRectF(body.right(), plug.y() - size * 0.17, size * 0.24, size * 0.07), 2, 2);
    p.drawRoundedRect(QRectF(body.right(), plug.y() + size * 0.10, size * 0.24, size * 0.07), 2, 2);
}

QFont fittedFont(const QString &text, qreal maxWidth, int startPixels, bool bold, qreal spacing)
{
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans"),
                   QStringLiteral("Liberation Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setBold(bold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    // Steps the pixel size down from startPixels until the text fits. If even 7 pixels is too
    // wide, 7 is returned; a startPixels of 6 or less leaves the pixel size unset.
    for (int px = startPixels; px > 6; --px) {
        f.setPixelSize(px);
        if (QFontMetricsF(f).horizontalAdvance(text) <= maxWidth)
            break;
    }
    return f;
}

// ---------------------------------------------------------------------------
// Resources

QImage drawIcon()
{
    // Premultiplied ARGB cleared to transparent, so the rounded corners show whatever lies behind
    // the icon.
    QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF face(2.5, 2.5, 59, 59);
    QLinearGradient g(face.topLeft(), face.bottomRight());
    g.setColorAt(0, QColor(104, 168, 208));
    g.setColorAt(0.55, blue());
    g.setColorAt(1, deepBlue());
    p.setPen(QPen(deepBlue(), 1.2));
    p.setBrush(g);
    p.drawRoundedRect(face, 13, 13);

    // Faint traces in two corners.
    TraceStyle st{white(70), QColor(70, 128, 170), 1.0, 1.8, {}, 0.0};
    Rng rng(7);
    QList<Trace> traces;
    traces << Trace{QPolygonF({QPointF(3, 16), QPointF(10, 16), QPointF(15, 11)})}
           << Trace{QPolygonF({QPointF(3, 22), QPointF(13, 22), QPointF(18, 17)})}
           << Trace{QPolygonF({QPointF(61, 44), QPointF(54, 44), QPointF(49, 49)})}
           << Trace{QPolygonF({QPointF(61, 50), QPointF(55, 50), QPointF(51, 54)})};
    drawTraces(p, traces, st, rng);

    // Soft gloss on the upper half.
    QLinearGradient gloss(0, 3, 0, 34);
    gloss.setColorAt(0, white(70));
    gloss.setColorAt(1, white(0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(QRectF(4, 4, 56, 30), 11, 11);

    const QRectF boltBox(15, 8, 34, 48);
    // The same bolt, shifted and drawn in translucent dark, acts as a drop shadow under the real
    // bolt.
    p.save();
    p.translate(1.2, 1.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 30, 60, 90));
    p.drawPolygon(boltShape(boltBox));
    p.restore();
    drawBolt(p, boltBox, QColor(255, 222, 110), QColor(222, 168, 8),
             QPen(QColor(120, 84, 0), 1.1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    return img;
}

QImage drawSidePanel()
{
    const int w = 132, h = 1024;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(241, 200, 62));
    g.setColorAt(0.35, amber());
    g.setColorAt(1, QColor(214, 164, 12));
    p.fillRect(img.rect(), g);

    // A light sheen from the left, darker seam on the right where the client area starts.
    QLinearGradient across(0, 0, w, 0);
    across.setColorAt(0, white(36));
    across.setColorAt(0.5, white(0));
    across.setColorAt(1, QColor(120, 80, 0, 30));
    p.fillRect(img.rect(), across);

    // translate(w, 0) followed by rotate(90) maps strip point (x, lane) to (w - lane, x). The
    // strip's length therefore runs down the panel's 1024 pixels, and the lanes from 10 to 122 lie
    // across its 132-pixel width.
    p.save();
    p.translate(w, 0);
    p.rotate(90);
    const QList<qreal> lanes{10, 26, 42, 58, 74, 90, 106, 122};
    TraceStyle light{white(62), QColor(236, 190, 34), 1.1, 2.4, {}, 0.0};
    TraceStyle dark{QColor(150, 104, 0, 48), QColor(234, 188, 30), 1.1, 2.4, {}, 0.0};
    Rng rng(1301);
    drawStripTraces(p, h, lanes, 4, light, dark, rng, 140);
    p.restore();

    p.setPen(QPen(QColor(168, 122, 0, 150), 1));
    // Offset by half a pixel so the 1-pixel seam fills the last column exactly.
    p.drawLine(QPointF(w - 0.5, 0), QPointF(w - 0.5, h));
    return img;
}

QImage drawTopBar()
{
    const int w = 1600, h = 32;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(106, 168, 207));
    g.setColorAt(0.5, blue());
    g.setColorAt(1, QColor(70, 131, 173));
    p.fillRect(img.rect(), g);

    const QList<qreal> lanes{7.5, 15.5, 23.5};
    TraceStyle light{white(44), QColor(86, 148, 189), 1.0, 2.0, {}, 0.0};
    TraceStyle dark{QColor(30, 80, 125, 50), QColor(82, 144, 186), 1.0, 2.0, {}, 0.0};
    Rng rng(2203);
    drawStripTraces(p, w, lanes, 4, light, dark, rng, 160);

    // Antialiasing is off so the 1-pixel rules cover whole pixel rows.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(white(60));
    p.drawLine(0, 0, w, 0);
    p.setPen(QColor(58, 112, 152));
    p.drawLine(0, h - 2, w, h - 2);
    p.setPen(QColor(166, 208, 234));
    p.drawLine(0, h - 1, w, h - 1);
    return img;
}

QImage drawButtonFace()
{
    QImage img(120, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF face(0.5, 0.5, 119, 31);
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, QColor(253, 254, 255));
    // The stops at 0.48 and 0.52 make a sharp step halfway down, giving the face a two-tone bevel.
    g.setColorAt(0.48, QColor(240, 243, 247));
    g.setColorAt(0.52, QColor(232, 237, 243));
    g.setColorAt(1, QColor(220, 228, 237));
    p.setPen(QPen(QColor(142, 160, 182), 1));
    p.setBrush(g);
    p.drawRoundedRect(face, 5, 5);

    p.setPen(QPen(white(210), 1));
    p.drawLine(QPointF(5, 1.5), QPointF(115, 1.5));
    p.setPen(QPen(QColor(190, 202, 216), 1));
    p.drawLine(QPointF(5, 30.5), QPointF(115, 30.5));
    return img;
}

QImage drawStartPicture()
{
    const int w = 400, h = 263;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient g(0, 0, w * 0.35, h);
    g.setColorAt(0, QColor(92, 156, 198));
    g.setColorAt(0.55, QColor(52, 108, 156));
    g.setColorAt(1, QColor(24, 60, 102));
    p.fillRect(img.rect(), g);

    const QPointF centre(88, 112);
    const qreal radius = 54;
    QRadialGradient glow(centre, radius * 2.0);
    glow.setColorAt(0, white(60));
    glow.setColorAt(1, white(0));
    p.fillRect(img.rect(), glow);

    const QRectF footer(0, h - 30, w, 30);
    const QRectF textBlock(160, 50, 236, 135);

    // Pins leaving the emblem, then edge ribbons around what is already there.
    TraceStyle st{white(60), QColor(58, 114, 160), 1.2, 2.6, amber(200), 0.35};
    Rng rng(4409);
    QList<Trace> pins;
    // Five pins at -44 to 44 degrees in 22 degree steps leave the emblem's left side. The middle
    // pins bend farther out, and every pin except the middle one steps 45 degrees up or down
    // before running to the left edge.
    for (int i = -2; i <= 2; ++i) {
        const qreal a = i * 22.0 * std::numbers::pi / 180.0;
        const QPointF on(centre.x() - radius * std::cos(a), centre.y() + radius * std::sin(a));
        const qreal bendX = centre.x() - radius * 1.12 - (2 - std::abs(i)) * 4.0;
        Trace t;
        t.points << on << QPointF(bendX, on.y());
        if (i != 0) {
            const qreal d = 10 + std::abs(i) * 4;
            t.points << QPointF(bendX - d, on.y() + (i > 0 ? d : -d));
        }
        t.points << QPointF(6 + std::abs(i) * 3, t.points.last().y());
        pins << t;
    }
    drawTraces(p, pins, st, rng);
    // Pins, the emblem's square, the text block and the footer (raised by 6) are reserved before
    // the edge ribbons are placed. The emblem itself is painted afterwards, over anything near it.
    QList<QRectF> taken{
        boundsOf(pins, 8),
        QRectF(centre.x() - radius * 1.3, centre.y() - radius * 1.3, radius * 2.6, radius * 2.6),
        textBlock, footer.adjusted(0, -6, 0, 0)};
    drawEdgeTraces(p, QSizeF(w, h), 0.8, 60, 52, st, rng, taken, [](qreal) { return true; });

    // Emblem: ring, inner disc, amber bolt.
    QRadialGradient disc(centre - QPointF(radius * 0.3, radius * 0.35), radius * 1.3);
    disc.setColorAt(0, QColor(66, 128, 176));
    disc.setColorAt(1, QColor(22, 58, 100));
    p.setPen(QPen(white(235), 3));
    p.setBrush(disc);
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(amber(170), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius - 6, radius - 6);

    const QRectF boltBox(centre.x() - radius * 0.52, centre.y() - radius * 0.74, radius * 1.04,
                         radius * 1.48);
    p.save();
    p.translate(2, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(5, 20, 45, 110));
    p.drawPolygon(boltShape(boltBox));
    p.restore();
    drawBolt(p, boltBox, QColor(255, 224, 118), QColor(224, 170, 10),
             QPen(QColor(128, 90, 0), 1.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));

    // Name, amber rule, subtitle.
    const QString name = QStringLiteral("CORVANE");
    const QString subtitle = QStringLiteral("Gestione per impiantisti elettrici");
    // The name starts at 52 pixels and shrinks until it fits the text block less 6 pixels, with 3
    // pixels of letter spacing counted in the width.
    const QFont nameFont = fittedFont(name, textBlock.width() - 6, 52, true, 3);
    const QFont subFont = fittedFont(subtitle, textBlock.width() - 6, 15, false, 0);
    const qreal nameBase = 116;
    p.setFont(nameFont);
    // The same text drawn 2 pixels down and right in translucent dark is the name's shadow.
    p.setPen(QColor(8, 28, 56, 120));
    p.drawText(QPointF(textBlock.left() + 2, nameBase + 2), name);
    p.setPen(white());
    p.drawText(QPointF(textBlock.left(), nameBase), name);

    const qreal ruleY = nameBase + 14;
    p.setPen(Qt::NoPen);
    p.setBrush(amber());
    p.drawRoundedRect(QRectF(textBlock.left() + 1, ruleY, 64, 4), 2, 2);
    p.setBrush(white(90));
    p.drawRect(QRectF(textBlock.left() + 71, ruleY + 1.5, textBlock.width() - 80, 1));
    p.setBrush(amber());
    p.drawEllipse(QPointF(textBlock.left() + textBlock.width() - 7, ruleY + 2), 3, 3);

    p.setFont(subFont);
    p.setPen(white(235));
    p.drawText(QPointF(textBlock.left() + 1, ruleY + 28), subtitle);

    // Footer band with a thin amber edge and a quiet trace.
    QLinearGradient band(footer.topLeft(), footer.bottomLeft());
    band.setColorAt(0, QColor(22, 54, 94));
    band.setColorAt(1, QColor(14, 40, 72));
    p.fillRect(footer, band);
    p.fillRect(QRectF(0, footer.top(), w, 3), amber());
    TraceStyle foot{white(50), QColor(18, 48, 84), 1.0, 2.2, amber(220), 0.5};
    const qreal y = footer.center().y() + 1;
    QList<Trace> footTraces;
    footTraces << Trace{QPolygonF(
                      {QPointF(-2, y), QPointF(150, y), QPointF(156, y - 6), QPointF(236, y - 6)})}
               << Trace{QPolygonF({QPointF(w + 2, y), QPointF(300, y), QPointF(294, y + 6),
                                   QPointF(250, y + 6)})};
    // This reuses the generator after the edge ribbons, so the footer pads' accents depend on
    // everything placed before them.
    drawTraces(p, footTraces, foot, rng);
    return img;
}

// ---------------------------------------------------------------------------
// Backgrounds

struct Background
{
    // File name, pixel size, and whether the lighter neutral variant is drawn.
    const char *name;
    int width;
    int height;
    bool neutral;
};

// Five screen sizes, each in a plain and a neutral variant.
const Background kBackgrounds[] = {
    {"ELE_800.jpg", 800, 600, false},
    {"ELE_1024.jpg", 1024, 768, false},
    {"ELE_1152_864.jpg", 1152, 864, false},
    {"ELE_1280_960.jpg", 1280, 960, false},
    {"ELE_1280_1024.jpg", 1280, 1024, false},
    {"ele_800_neutro.jpg", 800, 600, true},
    {"ele_1024_neutro.jpg", 1024, 768, true},
    {"ele_1152_neutro.jpg", 1152, 864, true},
    {"ele_1280_960_neutro.jpg", 1280, 960, true},
    {"ele_1280_1024_neutro.jpg", 1280, 1024, true},
};

// Large faint emblem of the main window: ring, bolt and pins to both sides.
void drawMainEmblem(QPainter &p, QPointF c, qreal radius, qreal scale, QList<QRectF> &taken,
                    Rng &rng)
{
    // The glow disc reaches 1.9 radii, past the pins' bends, so the emblem area is lighter than
    // the rest of the background.
    QRadialGradient glow(c, radius * 1.9);
    glow.setColorAt(0, white(150));
    glow.setColorAt(1, white(0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, radius * 1.9, radius * 1.9);

    TraceStyle st{blue(52), QColor(240, 245, 250), 1.6 * scale, 4.0 * scale, amber(110), 0.5};
    QList<Trace> pins;
    for (int sideX : {-1, 1}) {
        for (int i = -2; i <= 2; ++i) {
            const qreal a = i * 20.0 * std::numbers::pi / 180.0;
            const QPointF on(c.x() + sideX * radius * std::cos(a), c.y() + radius * std::sin(a));
            // Pins leave both sides at 20 degree steps, five per side. The middle ones bend
            // farther out: scale * 14 more per step towards the centre.
            const qreal bendX = c.x() + sideX * (radius * 1.14 + (2 - std::abs(i)) * 14 * scale);
            const qreal d = (26 + std::abs(i) * 12) * scale;
            Trace t;
            t.points << on << QPointF(bendX, on.y());
            if (i != 0)
                t.points << QPointF(bendX + sideX * d, on.y() + (i > 0 ? d : -d));
            const qreal reach = radius * (0.55 + 0.12 * (2 - std::abs(i)));
            t.points << t.points.last() + QPointF(sideX * reach, 0);
            pins << t;
        }
    }
    drawTraces(p, pins, st, rng);
    // Both boxes are reserved before the caller places any edge ribbons, so ribbons stay clear of
    // the emblem.
    taken << boundsOf(pins, 24 * scale)
          << QRectF(c.x() - radius * 1.3, c.y() - radius * 1.3, radius * 2.6, radius * 2.6);

    p.setPen(QPen(blue(58), 3.0 * scale));
    p.setBrush(QColor(84, 147, 188, 14));
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(amber(70), 1.4 * scale));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, radius * 0.9, radius * 0.9);

    const QRectF boltBox(c.x() - radius * 0.5, c.y() - radius * 0.72, radius, radius * 1.44);
    drawBolt(p, boltBox, QColor(230, 182, 19, 60), QColor(84, 147, 188, 55),
             QPen(blue(80), 1.6 * scale, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

QImage drawBackground(const Background &bg)
{
    const qreal w = bg.width, h = bg.height;
    // The scale is relative to a 600-pixel shorter side: 800 x 600 gives 1, and 1280 x 1024 gives
    // about 1.71.
    const qreal scale = std::min(w, h) / 600.0;
    QImage img(bg.width, bg.height, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient base(0, 0, w * 0.25, h);
    if (bg.neutral) {
        base.setColorAt(0, QColor(246, 248, 251));
        base.setColorAt(1, QColor(233, 239, 245));
    } else {
        base.setColorAt(0, QColor(242, 246, 250));
        base.setColorAt(1, QColor(220, 231, 242));
    }
    p.fillRect(img.rect(), base);

    QRadialGradient light(QPointF(w * 0.35, h * 0.3), std::max(w, h) * 0.7);
    light.setColorAt(0, white(bg.neutral ? 90 : 120));
    light.setColorAt(1, white(0));
    p.fillRect(img.rect(), light);

    // The seed mixes the size with the neutral flag, so each table entry gets its own layout and
    // gets it again on every call. For 800 x 600 plain it is 800 * 7919 + 600 * 104729 = 69172600.
    Rng rng(quint32(bg.width * 7919 + bg.height * 104729 + (bg.neutral ? 1 : 0)));
    QList<QRectF> taken;
    const QColor padFill = bg.neutral ? QColor(242, 246, 250) : QColor(238, 243, 248);

    if (bg.neutral) {
        // Forms sit on these: traces only towards the corners, very faint.
        TraceStyle st{blue(34), padFill, 1.2 * scale, 3.0 * scale, amber(60), 0.3};
        // Only the first and last 24% of each edge may start a ribbon, which keeps the middle of
        // the picture empty for forms.
        drawEdgeTraces(p, QSizeF(w, h), scale, 90 * scale, 70 * scale, st, rng, taken,
                       [](qreal t) { return t < 0.24 || t > 0.76; });
        return img;
    }

    // The main window's client area starts right of the side panel and under
    // the top bar, so the emblem sits a little up and left of centre.
    drawMainEmblem(p, QPointF(w * 0.45, h * 0.44), h * 0.2, scale, taken, rng);

    // Socket with a plug on its cable, lower left.
    const qreal sock = 62 * scale;
    const QPointF sockCentre(w * 0.2, h * 0.8);
    drawSocket(p, sockCentre, sock, blue(62), QColor(250, 252, 254, 150), 1.6 * scale);
    drawPlugAndCable(p, QPointF(w * 0.06, h + 10), sockCentre - QPointF(sock * 0.85, 0), sock * 0.8,
                     blue(62), QColor(250, 252, 254, 170));
    // Reserves the lower-left corner from the left edge to one socket size past the socket's
    // centre, down to the bottom edge.
    taken << QRectF(0, sockCentre.y() - sock, sockCentre.x() + sock, h - sockCentre.y() + sock);

    TraceStyle st{blue(46), padFill, 1.4 * scale, 3.4 * scale, amber(90), 0.3};
    drawEdgeTraces(p, QSizeF(w, h), scale, 120 * scale, 80 * scale, st, rng, taken,
                   [](qreal) { return true; });
    return img;
}

// Matching ignores case. A name not in the table gives nullptr.
const Background *findBackground(const QString &fileName)
{
    for (const Background &bg : kBackgrounds)
        if (fileName.compare(QLatin1String(bg.name), Qt::CaseInsensitive) == 0)
            return &bg;
    return nullptr;
}

} // namespace

// Names are compared in upper case, so "icona" and "Icona" both match. An unknown name gives a
// null QImage.
QImage resourcePicture(const QString &name)
{
    const QString key = name.toUpper();
    if (key == QLatin1String("ICONA"))
        return drawIcon();
    if (key == QLatin1String("BASELEFT"))
        return drawSidePanel();
    if (key == QLatin1String("TOOLBAR"))
        return drawTopBar();
    if (key == QLatin1String("BOTTONI"))
        return drawButtonFace();
    if (key == QLatin1String("AVVIO"))
        return drawStartPicture();
    return {};
}

QStringList backgroundFileNames()
{
    QStringList names;
    for (const Background &bg : kBackgrounds)
        names << QLatin1String(bg.name);
    return names;
}

QImage backgroundPicture(const QString &fileName)
{
    const Background *bg = findBackground(fileName);
    return bg ? drawBackground(*bg) : QImage();
}

bool writeBackgrounds(const QString &folder)
{
    // mkpath creates any missing parent folders as well, and succeeds when the folder already
    // exists.
    if (!QDir().mkpath(folder))
        return false;
    const QDir dir(folder);
    bool ok = true;
    for (const Background &bg : kBackgrounds) {
        const QString path = dir.filePath(QLatin1String(bg.name));
        // Files that already exist are kept as they are and not redrawn.
        if (QFileInfo::exists(path))
            continue;
        QImageWriter writer(path, "jpeg");
        writer.setQuality(90);
        // A failed write marks the result false but does not stop the remaining files from being
        // written.
        if (!writer.write(drawBackground(bg)))
            ok = false;
    }
    return ok;
}

} // namespace corvane::ui
