#include "support/Pictures.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include <random>
#include <utility>

#include "art/PieceArt.h"

namespace vesk {
namespace {

using Hash = std::uint64_t;

constexpr int kMargin = 3;  // cells beyond the figure in which pieces could cancel out
constexpr int kReach = 2;   // cells from its own that a piece can touch
constexpr int kSamplesPerCell = 128;

// The cells that a figure's pieces span.
struct Extent {
  GridCell first{kGridSize, kGridSize};
  GridCell last{-kGridSize, -kGridSize};

  explicit Extent(const Figure& figure) {
    for (const PieceKind kind : kPieces) {
      if (!figure.pieces.contains(kind)) continue;
      const auto [column, row] = figure.cells[kind];
      first = {std::min(first.column, column), std::min(first.row, row)};
      last = {std::max(last.column, column), std::max(last.row, row)};
    }
  }
};

std::vector<GridCell> cellsFromTo(GridCell first, GridCell last) {
  std::vector<GridCell> cells;
  for (int row = first.row; row <= last.row; ++row) {
    for (int column = first.column; column <= last.column; ++column) cells.push_back({column, row});
  }
  return cells;
}

// Tells whether the piece, standing on the origin, covers a point.
std::function<bool(Point)> coverOf(PieceKind kind, double rotation) {
  const ShapePtr shape = art::piece(kPieceInfo[kind].libraryName, "hit")->area;
  return [shape, unturn = Transform::of({}, -rotation, 1, 1)](Point point) {
    return shape->contains(unturn.apply(point));
  };
}

// Every cell has the same random sample points, and every sample point of every cell a random key.
// A piece's hash is the XOR of the keys that it covers, so hashes combine as the masks do.
class Hasher {
 public:
  Hasher() {
    std::mt19937_64 engine(8);
    std::uniform_real_distribution<double> within(-kCellPitch / 2.0, kCellPitch / 2.0);
    for (Point& sample : samples_) sample = {within(engine), within(engine)};
    std::ranges::generate(keys_, engine);
  }

  std::vector<Hash> hashes(PieceKind kind, double rotation,
                           const std::vector<GridCell>& cells) const {
    const auto covers = coverOf(kind, rotation);
    std::vector<Hash> result(cells.size());
    for (const auto [right, down] : cellsFromTo({-kReach, -kReach}, {kReach, kReach})) {
      for (int sample = 0; sample < kSamplesPerCell; ++sample) {
        if (!covers(Point{1.0 * right, 1.0 * down} * kCellPitch + samples_[sample])) continue;
        for (size_t i = 0; i < cells.size(); ++i) {
          result[i] ^= key(cells[i].column + right, cells[i].row + down, sample);
        }
      }
    }
    return result;
  }

 private:
  static constexpr int kBorder = kMargin + kReach;
  static constexpr size_t kSide = kGridSize + 2 * kBorder;

  Hash key(int column, int row, int sample) const {
    return keys_[((row + kBorder) * kSide + column + kBorder) * kSamplesPerCell + sample];
  }

  std::vector<Point> samples_ = std::vector<Point>(kSamplesPerCell);
  std::vector<Hash> keys_ = std::vector<Hash>(kSide * kSide * kSamplesPerCell);
};

// Half of the inverting shapes, with the hash of every way to put them on the cells.
struct Half {
  std::vector<PieceKind> pieces;
  std::vector<Hash> hashes{0};

  void add(PieceKind kind, const std::vector<Hash>& onCell) {
    std::vector<Hash> longer;
    longer.reserve(hashes.size() * onCell.size());
    for (const Hash last : onCell) {
      for (const Hash before : hashes) longer.push_back(before ^ last);
    }
    hashes = std::move(longer);
    pieces.push_back(kind);
  }

  void place(size_t index, const std::vector<GridCell>& cells, Figure& way) const {
    for (const PieceKind kind : pieces) {
      way.cells[kind] = cells[index % cells.size()];
      index /= cells.size();
    }
  }
};

// Finds the indices at which a hash stands in a list. The hashes are random, so their top bits
// serve as bucket numbers.
class HashIndex {
 public:
  explicit HashIndex(const std::vector<Hash>& hashes) : hashes_(hashes), next_(hashes.size()) {
    for (int i = 0; i < std::ssize(hashes); ++i)
      next_[i] = std::exchange(first_[bucket(hashes[i])], i);
  }

  template <typename Visit>
  void forEach(Hash wanted, Visit visit) const {
    for (int i = first_[bucket(wanted)]; i >= 0; i = next_[i]) {
      if (hashes_[i] == wanted) visit(i);
    }
  }

 private:
  static constexpr int kBits = 20;
  static size_t bucket(Hash hash) { return hash >> (64 - kBits); }

  const std::vector<Hash>& hashes_;
  std::vector<int> first_ = std::vector<int>(size_t{1} << kBits, -1);
  std::vector<int> next_;
};

using Raster = std::vector<std::string>;

Raster transposed(const Raster& raster) {
  Raster columns(raster.front().size());
  for (const std::string& row : raster) {
    for (size_t x = 0; x < row.size(); ++x) columns[x] += row[x];
  }
  return columns;
}

Raster withoutBlankEnds(Raster raster) {
  const auto blank = [](const std::string& row) {
    return row.find_first_not_of('0') == std::string::npos;
  };
  while (blank(raster.back())) raster.pop_back();
  while (blank(raster.front())) raster.erase(raster.begin());
  return raster;
}

}  // namespace

std::vector<Figure> waysToBuild(const Figure& figure, const Rotations& rotations) {
  using enum PieceKind;
  static const Hasher hasher;
  const GridCell last = Extent(figure).last;
  const std::vector<GridCell> cells =
      cellsFromTo({-kMargin, -kMargin}, {last.column + kMargin, last.row + kMargin});

  PerPiece<std::vector<Hash>> onCell;
  PerPiece<Hash> inFigure;
  Hash flipped = 0;
  Half near;
  Half far;
  for (const PieceKind kind : kPieces) {
    if (!figure.pieces.contains(kind)) continue;
    onCell[kind] = hasher.hashes(kind, rotations[kind], cells);
    inFigure[kind] = onCell[kind][std::ranges::find(cells, figure.cells[kind]) - cells.begin()];
    if (kColouredSquares.contains(kind)) continue;
    flipped ^= inFigure[kind];
    (near.pieces.size() > far.pieces.size() ? far : near).add(kind, onCell[kind]);
  }
  const HashIndex nearIndex(near.hashes);

  // Moving the blue square fixes how all masks must change, and with that the other two squares.
  // The inverting shapes then have to make up for that change: they meet in the middle.
  std::vector<Figure> ways;
  for (const Hash blue : onCell[blue_square]) {
    const Hash change = blue ^ inFigure[blue_square];
    Figure way = figure;
    const auto placeSquare = [&](PieceKind kind) {
      const auto found = std::ranges::find(onCell[kind], inFigure[kind] ^ change);
      if (found != onCell[kind].end()) way.cells[kind] = cells[found - onCell[kind].begin()];
      return found != onCell[kind].end();
    };
    if (!placeSquare(blue_square) || !placeSquare(purple_square) || !placeSquare(yellow_square))
      continue;
    for (size_t i = 0; i < far.hashes.size(); ++i) {
      nearIndex.forEach(flipped ^ change ^ far.hashes[i], [&](size_t match) {
        far.place(i, cells, way);
        near.place(match, cells, way);
        if (!everywhereOnTheBoard(way).empty()) ways.push_back(way);
      });
    }
  }
  return ways;
}

std::string pictureSignature(const Figure& figure, const Rotations& rotations) {
  // A sample every 10 px, set off by 5 so that the pattern is its own mirror image and quarter
  // turn.
  constexpr int kSide = 50;
  Raster raster(kSide, std::string(kSide, '0'));
  for (size_t i = 0; i < kPieces.size(); ++i) {
    const PieceKind kind = kPieces[i];
    if (!figure.pieces.contains(kind)) continue;
    const auto covers = coverOf(kind, rotations[kind]);
    const int channels = kColouredSquares.contains(kind) ? 1 << i : 7;
    const Point place = figure.places()[kind] - GridCell{}.snapPoint();
    for (const auto [x, y] : cellsFromTo({0, 0}, {kSide - 1, kSide - 1})) {
      char& pixel = raster[y][x];
      if (covers(Point{10.0 * x - 105, 10.0 * y - 105} - place))
        pixel = static_cast<char>(pixel ^ channels);
    }
  }
  raster = withoutBlankEnds(transposed(withoutBlankEnds(raster)));

  // Transposing and flipping by turns passes through all eight orientations.
  Raster least = raster;
  for (int turn = 0; turn < 4; ++turn) {
    raster = transposed(raster);
    least = std::min(least, raster);
    std::ranges::reverse(raster);
    least = std::min(least, raster);
  }
  std::string signature;
  for (const std::string& row : least) signature += row + '\n';
  return signature;
}

bool outlinesAlike(PieceKind a, PieceKind b, const Rotations& rotations) {
  // A coloured square's outline shows its colour; a grey square could be any of the four.
  return a == b || (a == PieceKind::black_square && kColouredSquares.contains(b) &&
                    rotations[a] == rotations[b]);
}

std::vector<Places> everywhereOnTheBoard(const Figure& figure) {
  const Extent extent(figure);
  std::vector<Places> placements;
  for (const GridCell origin :
       cellsFromTo({-extent.first.column, -extent.first.row},
                   {kGridSize - 1 - extent.last.column, kGridSize - 1 - extent.last.row})) {
    placements.push_back(figure.places(origin));
  }
  return placements;
}

}  // namespace vesk
