// Packs frames into power-of-two texture pages. Every frame gets a one-pixel
// gutter so that rotated, scaled or sub-pixel drawing never samples its
// neighbour; identical pictures (repeated tiles) are stored once.
#pragma once

#include "tools/gfx/canvas.h"
#include "tools/gfx/gfx_table.h"

#include <unordered_map>
#include <vector>

namespace gfx {

struct Placement {
  int page = 0;
  int x = 0, y = 0;  // top-left of the frame's own pixels, inside the gutter
};

class Atlas {
 public:
  explicit Atlas(int pageSize) : pageSize_(pageSize) {}
  // Returns an id for Where(); a picture already added returns the old id.
  int Add(const Image& img, Edge edge);
  void Pack();
  const Placement& Where(int id) const { return placed_[id]; }
  // The finished pages, each trimmed to the smallest power of two that holds it.
  std::vector<Image> Pages() const;
  int Unique() const { return static_cast<int>(items_.size()); }

 private:
  struct Item {
    Image img;
    Edge edge;
  };
  int pageSize_;
  std::vector<Item> items_;
  std::vector<Placement> placed_;
  std::unordered_multimap<u64, int> byHash_;
  int pages_ = 0;
};

}  // namespace gfx
