/*
 * Gathers images, stores equal ones once, and lays them out on as few or as many square-bounded
 * pages as the shelves need. Add hands out ids that index both items_ and placed_, Pack gives each
 * id a page and position, and Pages paints the result. Call them in that order, and Pack again
 * after any further Add.
 */
#include "tools/gfx/atlas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>

namespace gfx {

namespace {

// Size and edge mode enter the starting value, so a 2 by 8 and a 4 by 4 image of one colour
// differ. A match is only a hint, which Same confirms.
u64 HashImage(const Image& img, Edge edge) {
  u64 h = 1469598103934665603ull ^ (static_cast<u64>(img.w) << 32) ^ static_cast<u64>(img.h) ^
          (edge == Edge::Extend ? 0x5bd1e995ull : 0);
  for (const Rgba& c : img.px) {
    u32 v = (static_cast<u32>(c.r) << 24) | (c.g << 16) | (c.b << 8) | c.a;
    h = (h ^ v) * 1099511628211ull;
  }
  return h;
}

bool Same(const Image& a, const Image& b) {
  if (a.w != b.w || a.h != b.h) return false;
  for (size_t i = 0; i < a.px.size(); ++i) {
    const Rgba &p = a.px[i], &q = b.px[i];
    if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
  }
  return true;
}

int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

}  // namespace

// The edge mode is part of the identity because it changes the border painted around the image.
int Atlas::Add(const Image& img, Edge edge) {
  u64 h = HashImage(img, edge);
  auto range = byHash_.equal_range(h);
  for (auto it = range.first; it != range.second; ++it)
    if (items_[it->second].edge == edge && Same(items_[it->second].img, img)) return it->second;
  int id = static_cast<int>(items_.size());
  items_.push_back(Item{img, edge});
  byHash_.emplace(h, id);
  return id;
}

void Atlas::Pack() {
  // Shelf packing, tallest first: simple and tight enough for our mix of
  // many equal tiles and a few large sprites.
  std::vector<int> order(items_.size());
  std::iota(order.begin(), order.end(), 0);
  // A stable sort keeps equal sizes in the order they were added, so the layout is repeatable.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (items_[a].img.h != items_[b].img.h) return items_[a].img.h > items_[b].img.h;
    return items_[a].img.w > items_[b].img.w;
  });
  placed_.assign(items_.size(), Placement{});
  int page = 0, x = 0, y = 0, shelf = 0;
  for (int id : order) {
    // Two extra pixels leave a border of one on every side.
    int w = items_[id].img.w + 2, h = items_[id].img.h + 2;
    if (w > pageSize_ || h > pageSize_) {
      std::fprintf(stderr, "make_gfx: frame of %d x %d does not fit a page\n", w - 2, h - 2);
      std::exit(1);
    }
    if (x + w > pageSize_) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    // With pages of 64 and images of 30 by 30, each takes 32 by 32, so four fill a page and the
    // fifth opens the next.
    if (y + h > pageSize_) {
      ++page;
      x = y = shelf = 0;
    }
    placed_[id] = Placement{page, x + 1, y + 1};
    x += w;
    shelf = std::max(shelf, h);
  }
  pages_ = items_.empty() ? 0 : page + 1;
}

std::vector<Image> Atlas::Pages() const {
  std::vector<int> usedW(pages_, 1), usedH(pages_, 1);
  for (size_t id = 0; id < items_.size(); ++id) {
    const Placement& p = placed_[id];
    // Includes the far border: x = 1 with width 30 gives 32.
    usedW[p.page] = std::max(usedW[p.page], p.x + items_[id].img.w + 1);
    usedH[p.page] = std::max(usedH[p.page], p.y + items_[id].img.h + 1);
  }
  std::vector<Image> pages;
  for (int i = 0; i < pages_; ++i) pages.emplace_back(NextPow2(usedW[i]), NextPow2(usedH[i]));
  for (size_t id = 0; id < items_.size(); ++id) {
    const Item& it = items_[id];
    const Placement& p = placed_[id];
    Image& page = pages[p.page];
    for (int y = -1; y <= it.img.h; ++y)
      for (int x = -1; x <= it.img.w; ++x) {
        bool border = x < 0 || y < 0 || x >= it.img.w || y >= it.img.h;
        if (border && it.edge == Edge::Clear) continue;
        // Clamping repeats the nearest edge pixel into the border, corners included.
        int sx = std::clamp(x, 0, it.img.w - 1), sy = std::clamp(y, 0, it.img.h - 1);
        page.Set(p.x + x, p.y + y, it.img.px[sy * it.img.w + sx]);
      }
  }
  return pages;
}

}  // namespace gfx
