// The whole row of one level as the game reads it from sort.sdb: fifteen
// columns, one per line of the input, each line's first byte choosing its
// kind (i integer, r real, t text, b blob, anything else NULL). A row that
// reads is then played with moves from the input's last line, and the board
// must keep its gems and its counts within 0 to 16.

#include "FuzzSupport.h"

#include "base/LevelDatabase.h"
#include "puzzle/BoardModel.h"
#include "puzzle/LevelRecord.h"

#include <charconv>
#include <numeric>

namespace {

void bindColumn(gemsort::LevelStatement& insert, int index, const std::string& line) {
    const std::string_view value = line.empty() ? std::string_view() : std::string_view(line).substr(1);
    const char kind = line.empty() ? 'n' : line[0];
    if (kind == 'i') {
        int64_t number = 0;
        std::from_chars(value.data(), value.data() + value.size(), number);
        insert.bind(index, number);
    } else if (kind == 'r') {
        double number = 0;
        std::from_chars(value.data(), value.data() + value.size(), number);
        insert.bind(index, number);
    } else if (kind == 't' || kind == 'b') {
        insert.bind(index, value);
    }
}

int64_t total(const gemsort::IntList& counts) {
    return std::accumulate(counts.begin(), counts.end(), int64_t{0});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto lines = fuzz::split(fuzz::asText(data, size), '\n');
    auto opened = gemsort::LevelDatabase::open(":memory:", gemsort::LevelDatabase::Mode::Create);
    fuzz::require(static_cast<bool>(opened), "an in-memory database opens");
    auto& database = **opened;
    fuzz::require(
        static_cast<bool>(database.exec("CREATE TABLE GameSubLevel (c0, c1, c2, c3, c4, c5, c6, c7, c8, "
                                        "c9, c10, c11, c12, c13, c14)")),
        "the table is made");
    auto insert =
        database.prepare("INSERT INTO GameSubLevel VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int column = 0; column < gemsort::LevelColumn::kCount; ++column) {
        if (static_cast<std::size_t>(column) < lines.size()) {
            bindColumn(insert, column + 1, lines[static_cast<std::size_t>(column)]);
        }
    }
    insert.step();
    auto reader = database.prepare("SELECT * FROM GameSubLevel");
    const auto record = gemsort::readLevelRecord(reader, 1);
    if (!record) {
        return 0;
    }
    fuzz::require(record->puzzle.wellFormed(), "a record that reads is well formed");
    gemsort::BoardModel board(record->puzzle);
    const int64_t gems = total(board.counts());
    const std::string moves = lines.size() > 15 ? lines[15] : std::string();
    for (std::size_t i = 0; i + 1 < moves.size(); i += 2) {
        const int pillars = std::max(board.pillars(), 1);
        board.attempt(static_cast<unsigned char>(moves[i]) % (pillars + 1),
                      static_cast<unsigned char>(moves[i + 1]) % (pillars + 1));
        fuzz::require(total(board.counts()) == gems, "moves keep every gem");
        for (const auto count : board.counts()) {
            fuzz::require(count >= 0 && count <= 16, "counts stay within 0 to 16");
        }
        fuzz::require(board.movesLeft() >= 0 && board.movesLeft() <= board.maxMoves(),
                      "moves left stay in range");
    }
    return 0;
}
