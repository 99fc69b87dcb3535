"""The board of a 和 game as the check sees it through the screen reader's names ("3列目 5段目
-7"), and the moves that clear it or leave it stuck, worked out with the rules of the game:
two blocks pair when they sum to the target and stand in one column, in one row or touch
diagonally; the blocks above an erased one fall, and an emptied column closes from the right."""

import re

BLOCK_NAME = re.compile(r"^(\d+)列目 (\d+)段目 (.+)$")


def block_value(spoken):
    """The number of a block's name, as "-7", "マイナス 7" or " 7"."""
    text = spoken.strip().replace("マイナス", "-").replace(" ", "").replace("−", "-")
    return int(text)


def parse_block(name):
    """(column, row, value), counted from 0, of a block's accessible name, or None."""
    match = BLOCK_NAME.match(name.strip())
    if not match:
        return None
    try:
        value = block_value(match.group(3))
    except ValueError:
        return None
    return int(match.group(1)) - 1, int(match.group(2)) - 1, value


class Board:
    """columns[c][r]: the value at column c, row r (row 0 at the bottom) of the blocks shown."""

    def __init__(self, columns):
        self.columns = tuple(tuple(column) for column in columns if column)

    @staticmethod
    def from_blocks(blocks):
        """From (column, row, value) triples of the blocks shown: columns and rows as packed
        as the game keeps them."""
        width = max((c for c, _, _ in blocks), default=-1) + 1
        columns = [dict() for _ in range(width)]
        for c, r, value in blocks:
            columns[c][r] = value
        packed = []
        for cells in columns:
            if sorted(cells) != list(range(len(cells))):
                raise ValueError("the blocks shown leave a hole in a column: %s" % blocks)
            packed.append([cells[r] for r in range(len(cells))])
        return Board(packed)

    def count(self):
        return sum(len(column) for column in self.columns)

    def pairs(self, target):
        """Every pair ((c1, r1), (c2, r2)) that may be erased, each once."""
        cells = [(c, r, v) for c, column in enumerate(self.columns) for r, v in enumerate(column)]
        found = []
        for i, (c1, r1, v1) in enumerate(cells):
            for c2, r2, v2 in cells[i + 1:]:
                touching = abs(c1 - c2) == 1 and abs(r1 - r2) == 1
                if v1 + v2 == target and (c1 == c2 or r1 == r2 or touching):
                    found.append(((c1, r1), (c2, r2)))
        return found

    def after(self, pair):
        columns = [list(column) for column in self.columns]
        # The higher cell of a column first, so that the lower one keeps its place.
        for c, r in sorted(pair, key=lambda cell: (cell[0], -cell[1])):
            del columns[c][r]
        return Board(columns)

    def value(self, cell):
        return self.columns[cell[0]][cell[1]]


def plan(board, target, goal):
    """Moves from `board` to a board that `goal(board, target)` accepts and that has no pair
    left (an empty board, or a stuck one), or None when no order of moves gets there."""
    dead = set()

    def search(current):
        moves = current.pairs(target)
        if not moves:
            return [] if goal(current) else None
        if current.columns in dead:
            return None
        for pair in moves:
            rest = search(current.after(pair))
            if rest is not None:
                return [pair] + rest
        dead.add(current.columns)
        return None
    return search(board)


def clearing(board, target):
    return plan(board, target, lambda end: end.count() == 0)


def sticking(board, target):
    return plan(board, target, lambda end: end.count() > 0)
