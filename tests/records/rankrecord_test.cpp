// The byte layout of one ranking record, independent of the host.
#include "rankrecord.h"

#include <gtest/gtest.h>

#include <ostream>

namespace pelizo {
namespace {

// One time value and the two bytes it must become. The test stores it behind a ten-byte name,
// checks that bytes 10 and 11 hold the low and then the high half, and reads the record back to
// the same name and time.
struct TimeBytes {
    std::int16_t time;
    unsigned char low;
    unsigned char high;
};

std::ostream& operator<<(std::ostream& out, const TimeBytes& c) { return out << "time " << c.time; }

class RankRecordTime : public ::testing::TestWithParam<TimeBytes> {};

TEST_P(RankRecordTime, IsLittleEndianAfterTheName) {
    const TimeBytes& c = GetParam();
    RankRecord record;
    // Ten bytes fill the name field completely, so the time must start at byte 10 with no
    // terminator between.
    record.nam = {'N', 'A', 'M', 'E', '5', '6', '7', '8', '9', 'X'};
    record.ojikan = c.time;

    const RankRecordBytes bytes = record.toBytes();

    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 10), "NAME56789X");
    EXPECT_EQ(bytes[10], c.low);
    EXPECT_EQ(bytes[11], c.high);
    const RankRecord back = RankRecord::fromBytes(bytes);
    EXPECT_EQ(back.ojikan, c.time);
    EXPECT_EQ(back.nam, record.nam);
}

// 3600 is 0x0e10, stored as 10 0e; the negative times check that the sign survives both ways.
INSTANTIATE_TEST_SUITE_P(Times, RankRecordTime,
                         ::testing::Values(TimeBytes{0, 0x00, 0x00}, TimeBytes{125, 0x7d, 0x00},
                                           TimeBytes{0x0102, 0x02, 0x01},
                                           TimeBytes{3600, 0x10, 0x0e},
                                           TimeBytes{32767, 0xff, 0x7f}, TimeBytes{-1, 0xff, 0xff},
                                           TimeBytes{-32768, 0x00, 0x80}));

}  // namespace
}  // namespace pelizo
