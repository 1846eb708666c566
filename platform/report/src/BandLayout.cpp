#include "BandLayout.h"

#include <algorithm>

namespace zorva::report {

namespace {

constexpr double kEpsilon = 1e-4;

float lineTop(const PendingText& t, std::size_t i)
{
    return t.geometry[i].baseline - t.ascent;
}

MmRect shifted(MmRect r, float dy)
{
    r.y += dy;
    return r;
}

// The part of a box above and below the cut.
std::pair<MmRect, MmRect> cutBox(const MmRect& box, float cut)
{
    MmRect upper = box;
    upper.height = cut - box.y;
    MmRect lower = box;
    lower.y = 0;
    lower.height = box.bottom() - cut;
    return {upper, lower};
}

}  // namespace

BandLayout BandLayout::splitAt(double requestedCut)
{
    auto cut = static_cast<float>(requestedCut);
    // Move the cut up above any text line it would cut through.
    float safeCut = cut;
    for (const PendingItem& p : items) {
        if (const auto* t = std::get_if<PendingText>(&p)) {
            for (std::size_t i = 0; i < t->lines.size(); ++i) {
                const float top = lineTop(*t, i);
                if (top < safeCut && top + t->lineSpacing > cut + kEpsilon)
                    safeCut = std::min(safeCut, top);
            }
        }
    }
    if (safeCut > kEpsilon)
        cut = safeCut;

    BandLayout rest;
    rest.height = std::max(0.0, height - cut);
    height = cut;
    std::vector<PendingItem> kept;
    kept.reserve(items.size());
    for (PendingItem& p : items) {
        if (auto* t = std::get_if<PendingText>(&p)) {
            if (t->item.box.bottom() <= cut + kEpsilon) {
                kept.push_back(std::move(p));
                continue;
            }
            if (t->item.box.y >= cut - kEpsilon) {
                t->item.box.y -= cut;
                for (TextLine& g : t->geometry)
                    g.baseline -= cut;
                rest.items.push_back(std::move(p));
                continue;
            }
            const auto [upperBox, lowerBox] = cutBox(t->item.box, cut);
            PendingText upper = *t;
            PendingText lower = *t;
            upper.item.box = upperBox;
            lower.item.box = lowerBox;
            upper.lines.clear();
            upper.geometry.clear();
            lower.lines.clear();
            lower.geometry.clear();
            for (std::size_t i = 0; i < t->lines.size(); ++i) {
                if (lineTop(*t, i) < cut - kEpsilon) {
                    upper.lines.push_back(t->lines[i]);
                    upper.geometry.push_back(t->geometry[i]);
                } else {
                    TextLine g = t->geometry[i];
                    g.baseline -= cut;
                    lower.lines.push_back(t->lines[i]);
                    lower.geometry.push_back(g);
                }
            }
            kept.emplace_back(std::move(upper));
            rest.items.emplace_back(std::move(lower));
        } else if (auto* l = std::get_if<LineItem>(&p)) {
            const float top = std::min(l->y1, l->y2);
            const float bottom = std::max(l->y1, l->y2);
            if (bottom <= cut + kEpsilon) {
                kept.push_back(p);
            } else if (top >= cut - kEpsilon) {
                l->y1 -= cut;
                l->y2 -= cut;
                rest.items.push_back(p);
            } else {
                // Only vertical lines reach across a cut.
                LineItem upper = *l;
                upper.y1 = top;
                upper.y2 = cut;
                LineItem lower = *l;
                lower.y1 = 0;
                lower.y2 = bottom - cut;
                kept.emplace_back(upper);
                rest.items.emplace_back(lower);
            }
        } else if (auto* r = std::get_if<RectItem>(&p)) {
            if (r->box.bottom() <= cut + kEpsilon) {
                kept.push_back(p);
            } else if (r->box.y >= cut - kEpsilon) {
                r->box = shifted(r->box, -cut);
                rest.items.push_back(p);
            } else {
                const auto [upperBox, lowerBox] = cutBox(r->box, cut);
                RectItem upper = *r;
                upper.box = upperBox;
                RectItem lower = *r;
                lower.box = lowerBox;
                kept.emplace_back(upper);
                rest.items.emplace_back(lower);
            }
        } else {
            // Pictures and check boxes are not cut: they stay with the part they start in.
            MmRect& box =
                std::holds_alternative<ImageItem>(p) ? std::get<ImageItem>(p).box : std::get<CheckBoxItem>(p).box;
            if (box.y < cut - kEpsilon) {
                kept.push_back(p);
            } else {
                box = shifted(box, -cut);
                rest.items.push_back(p);
            }
        }
    }
    items = std::move(kept);
    return rest;
}

void BandLayout::placeOn(Page& page, double x, double y) const
{
    const auto dx = static_cast<float>(x);
    const auto dy = static_cast<float>(y);
    auto move = [&](MmRect r) {
        r.x += dx;
        r.y += dy;
        return r;
    };
    for (const PendingItem& p : items) {
        if (const auto* t = std::get_if<PendingText>(&p)) {
            TextItem item = t->item;
            item.box = move(item.box);
            std::vector<TextLine> geometry = t->geometry;
            for (TextLine& g : geometry) {
                g.x += dx;
                g.baseline += dy;
            }
            page.addText(item, t->lines, geometry);
        } else if (const auto* l = std::get_if<LineItem>(&p)) {
            LineItem line = *l;
            line.x1 += dx;
            line.x2 += dx;
            line.y1 += dy;
            line.y2 += dy;
            page.addItem(line);
        } else if (const auto* r = std::get_if<RectItem>(&p)) {
            RectItem rect = *r;
            rect.box = move(rect.box);
            page.addItem(rect);
        } else if (const auto* i = std::get_if<ImageItem>(&p)) {
            ImageItem image = *i;
            image.box = move(image.box);
            page.addItem(image);
        } else if (const auto* c = std::get_if<CheckBoxItem>(&p)) {
            CheckBoxItem box = *c;
            box.box = move(box.box);
            page.addItem(box);
        }
    }
}

}  // namespace zorva::report
