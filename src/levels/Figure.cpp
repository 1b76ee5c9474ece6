/*
 * Turns a level's written figure into pieces on grid cells, and those cells into board places,
 * each the snap point of its cell once the origin is added.
 */
#include "levels/Figure.h"

#include <stdexcept>
#include <string>

namespace vesk {

Figure Figure::parse(std::string_view text) {
  constexpr std::string_view kLetters = "BPYSCTKDA";  // in the order of kPieces
  Figure figure;
  GridCell cell{-1, 0};
  char previous = ' ';
  for (const char letter : text) {
    if (letter == '/') {
      // The column waits at -1 for the row's first cell, which needs a blank before it to be
      // counted. In "PY . B", P opens column 0, Y stays there, and B lands in column 2.
      cell = {-1, cell.row + 1};
    } else if (letter != ' ' && previous == ' ') {
      ++cell.column;
    }
    previous = letter;
    if (letter == ' ' || letter == '/' || letter == '.') continue;

    const size_t index = kLetters.find(letter);
    if (index == std::string_view::npos || figure.pieces.contains(kPieces[index])) {
      throw std::invalid_argument(std::string("stray ") + letter + " in " + std::string(text));
    }
    figure.pieces = figure.pieces | kPieces[index];
    figure.cells[kPieces[index]] = cell;
  }
  return figure;
}

Places Figure::places(GridCell origin) const {
  Places places;
  for (const PieceKind kind : kPieces) {
    const auto [column, row] = cells[kind];
    places[kind] = GridCell{origin.column + column, origin.row + row}.snapPoint();
  }
  return places;
}

}  // namespace vesk
