/*
 * Turns short inline texts into lists and checks that an entry's index follows from its number, so
 * a missing entry leaves an empty row and does not shift the rows after it. The message lists go
 * through a MessageTexts made by Texts, while AI packets and maps are read straight from bytes.
 * Calibers are the exception: their list stops at the first missing message.
 */
#include "game/GameTextLists.h"
#include "game/MessageCache.h"

#include <gtest/gtest.h>

namespace {

MessageTexts Texts(const QByteArray& msg) { return MessageTexts::OfMessageFile(msg); }

TEST(GameTextListsTest, MissingMessagesGiveEmptyRowsInTheirPlace) {
    QByteArray perks;
    for (int n = 101; n < 200; ++n) // 200-219 missing
        perks += "{" + QByteArray::number(n) + "}{}{Perk " + QByteArray::number(n) + "}\r\n";
    // Message 101 is row 0, so 199 is row 98 and the missing 200 to 219 are the empty rows 99 to
    // 118; "None" follows them as row 119.
    const QList<QByteArray> rows = GameTextLists::Perks(Texts(perks));
    ASSERT_EQ(rows.size(), 120);
    EXPECT_EQ(rows[0], "Perk 101");
    EXPECT_EQ(rows[98], "Perk 199");
    EXPECT_EQ(rows[99], "");
    EXPECT_EQ(rows[118], "");
    EXPECT_EQ(rows[119], "None");

    // Here "None" comes first, as row 0, and message 200 lands in row 2. The list keeps its 51
    // rows though a single message exists.
    const QList<QByteArray> frames = GameTextLists::FiringFrames(Texts("{200}{}{Rocket}\r\n"));
    ASSERT_EQ(frames.size(), 51);
    EXPECT_EQ(frames[0], "None");
    EXPECT_EQ(frames[1], "");
    EXPECT_EQ(frames[2], "Rocket");
}

TEST(GameTextListsTest, CalibersEndAtTheFirstGap) {
    QByteArray proto = "{100}{}{Glass}\r\n{107}{}{Leather}\r\n{250}{}{normal_dam}\r\n";
    for (int n = 300; n <= 318; ++n)
        proto += "{" + QByteArray::number(n) + "}{}{Caliber " + QByteArray::number(n) + "}\r\n";
    proto += "{320}{}{After the gap}\r\n";
    const MessageTexts cache = Texts(proto);
    // Messages 300 to 318 make 19 rows; 319 is missing, so 320 is not reached.
    EXPECT_EQ(GameTextLists::Calibers(cache).size(), 19);
    EXPECT_EQ(GameTextLists::Calibers(cache).back(), "Caliber 318");
    // Materials keep their gap: 100 and 107 become rows 0 and 7, with six empty rows between.
    EXPECT_EQ(GameTextLists::Materials(cache), QList<QByteArray>({"Glass", "", "", "", "", "", "", "Leather"}));
    EXPECT_EQ(GameTextLists::DamageTypes(cache).size(), 7);
    EXPECT_EQ(GameTextLists::DamageTypes(cache).front(), "normal_dam");

    // Message 300 exists but is empty, which counts as the gap, so 301 does not move up to row 0.
    const MessageTexts without300 = Texts("{301}{}{Rocket}\r\n{300}{}{}\r\n");
    EXPECT_TRUE(GameTextLists::Calibers(without300).isEmpty());
}

TEST(GameTextListsTest, AiPacketsAreRowsByTheirNumbersNamedByTheirSections) {
    const QByteArray ai = "packet_num=7\r\n"                        // before any section: no name
                          "[Arroyo Warrior]\r\naggression=10\r\npacket_num=1\r\n\r\n"
                          "[ Berserker ]\r\n packet_num = 3 \r\n"  // blanks around are no part of it
                          "[Copy]\r\npacket_num=1\r\n"             // the first section keeps number 1
                          "[Far]\r\npacket_num=70000\r\n"          // beyond any list
                          "[Negative]\r\npacket_num=-2\r\n"
                          "[Words]\r\npacket_num=many\r\n"
                          "[Last]\npacket_num=4";                    // LF alone, no line end at the end
    const QList<QByteArray> rows = GameTextLists::AiPackets(ai);
    // The nameless packet 7 still stretches the list to eight rows. The numbers 70000, -2 and
    // "many" add none.
    EXPECT_EQ(rows, (QList<QByteArray>{"", "Arroyo Warrior", "", "Berserker", "Last", "", "", ""}));
    EXPECT_TRUE(GameTextLists::AiPackets("[Nothing]\r\n").isEmpty());
}

TEST(GameTextListsTest, MapsAreRowsByTheirSectionsNumbersNamedByTheirMapName) {
    const QByteArray maps = "map_name=before\r\n"                                   // in no section
                            "[Map 000]\r\nlookup_name=Desert Encounter 1\r\nmap_name=desert1\r\n"
                            "[map 002] ; a comment\r\n MAP_NAME = arcaves ; Arroyo caves\r\n"
                            "[Map 002]\r\nmap_name=copy\r\n"                         // the first keeps 2
                            "[Map 70000]\r\nmap_name=far\r\n"
                            "[Mapping]\r\nmap_name=word\r\n"
                            "[Other]\r\nmap_name=other\r\n"
                            "[Map 003]\nmap_name=arvillag";                              // LF alone
    // Map 1 has no section and stays an empty row; 70000 is dropped and does not stretch the list.
    EXPECT_EQ(GameTextLists::MapNames(maps), (QList<QByteArray>{"desert1", "", "arcaves", "arvillag"}));
    // A section without map_name makes no row, not even an empty one.
    EXPECT_TRUE(GameTextLists::MapNames("[Map 001]\r\nlookup_name=x\r\n").isEmpty());
}

} // namespace
