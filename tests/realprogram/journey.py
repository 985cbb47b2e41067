#!/usr/bin/env python3
"""A modder's sessions with the real program, driven with the X server's mouse and keyboard;
afterwards the files on disk are checked byte for byte against what the archives held, read
with a reader of our own.

real: on a copy of a real game folder, edit a weapon's name, damage and handedness, save,
      kill the program and start it again (the saved name must reach pro_item.msg), create
      a new ammo item, name it, save, type the weapon's maximum damage into the item table,
      save it there, undo and redo that save with the table's keys, choose the critters above the catalogue, type a critter's bonus Strength
      on its page, save, close.
first-start: on a generated game and no configuration: answer the folder dialog, edit the
      first item, find a weapon, filter by type, create and name a drug, add a line to
      proto.msg in its editor, open the read-me and the About window, close.

Usage: journey.py real <quillon> <screenshot folder> <game folder>
       journey.py first-start <quillon> <screenshot folder> <make_sample_game>
Exit code 77 when the game folder or a tool is missing.
"""
import csv
import glob
import io
import os
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import Failure  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WEAPON = 387  # the M60 of the real data: ItemFlags 0000A307, two-handed big gun
COPY_AMMO_NAME = "Journey Ammo Copy"
NEW_AMMO_NAME = "Needle rounds"
CRITTER = 5  # a radscorpion of the real data
CRITTER_BONUS_STRENGTH = 3
KIND_STATS_TAB = (95, 10)  # the critter page's second tab, from the tabs' top left corner
ITEM_FLAGS_TAB = (110, 10)  # the item's "Flags and light" beside its type's page, likewise
SCENERY = 571  # a shelf of the real data, pictured in rpu.dat
SCENERY_LIGHT_RADIUS = 4
MOD = "JourneyMod"  # a folder mod of our own, listed last in mods_order.txt
MOD_ITEM = 10  # an item the journey touches nowhere else
CONFLICT_ITEM = 3  # changed by two folder mods of the journey's own, below its mod
CONFLICT_MODS = ("ConflictA", "ConflictB")
MOD_ITEM_WEIGHT = 123
UNDO_ITEM = 11  # an item whose typed weight is undone, redone, saved and the save undone


def archive_entry(game, inner):
    return subprocess.run([sys.executable, os.path.join(HERE, "dat_entry.py"), os.path.join(game, "master.dat"),
                           inner], check=True, stdout=subprocess.PIPE).stdout


def snapshot(folder):
    """Every file under the folder with its bytes, by its path relative to the folder."""
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            files[os.path.relpath(path, folder)] = read(path)
    return files


def changed_files(before, after):
    return sorted(name for name in set(before) | set(after) if before.get(name) != after.get(name))


def item_texts_cache(work):
    """The item texts' cache of the running program (in the user's cache folder, never in the
    game), or nothing while there is none."""
    found = glob.glob(os.path.join(work, "cache", "quillon", "pro_item-*.ini"))
    return read(found[0]) if found else b""


def settle():
    """A moment for the window to take what was typed (it reads the item in memory: no file to wait for)."""
    time.sleep(0.5)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def message_lines(data):
    return data.split(b"\r\n")


def new_work():
    work = tempfile.mkdtemp(prefix="quillon-journey-")
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    os.environ["XDG_RUNTIME_DIR"] = runtime  # a guard of its own
    os.environ["XDG_CACHE_HOME"] = os.path.join(work, "cache")
    return work


def check_closed_cleanly(program, texts):
    code = program.wait_exit()
    if code != 0:
        raise Failure("the program ended with exit code %d" % code)
    for cache in ("pro_item.ini", "proto.ini", "perk.ini", "pro_misc.ini"):
        if os.path.exists(os.path.join(texts, cache)):
            raise Failure("the close left " + cache + " behind")
    if glob.glob(os.path.join(program.work, "cache", "quillon", "pro_item-*.ini")):
        raise Failure("the close left the item texts' cache behind")


def changed_and_added_lines(before, after):
    """The lines of a CR LF text file that changed in place, and those added at its end."""
    if not before.endswith(b"\r\n") or not after.endswith(b"\r\n"):
        raise Failure("a message file does not end with a line end")
    old_lines, new_lines = message_lines(before[:-2]), message_lines(after[:-2])
    if len(new_lines) < len(old_lines):
        raise Failure("lines were lost")
    changed = [new_lines[i] for i in range(len(old_lines)) if old_lines[i] != new_lines[i]]
    return changed, new_lines[len(old_lines):]


# The item table's weapon tab: the file name, name and description, six common columns, then
# attack mode 1, range 1, AP 1, attack mode 2, range 2, AP 2, minimum and maximum damage.
TABLE_MAX_DAMAGE_COLUMN = 16
TABLE_MAX_DAMAGE = 31
TABLE_FIRST_ROW_Y = 36  # below the column headers


def real_game(binary, shots, source):
    work = new_work()
    game = os.path.join(work, "game")
    subprocess.run(["cp", "-r", source, game], check=True)
    subprocess.run(["chmod", "-R", "u+w", game], check=True)
    program = driver.Program(binary, work, shots)
    with open(os.path.join(program.program_dir, "quillon.ini"), "wb") as f:
        f.write(b"[Main]\r\nFallout2_Directory=" + game.encode() + b"\r\nReadOnlyAttr=1\r\n")
    items = os.path.join(game, "data", "proto", "items")
    texts = os.path.join(game, "data", "text", "english", "game")
    mod = os.path.join(game, "mods", MOD)
    os.makedirs(mod)
    # Two folder mods that change one prototype, each a field of its own: the higher one's copy
    # loses the lower one's change.
    conflicting = archive_entry(game, "PROTO\\ITEMS\\%08d.PRO" % CONFLICT_ITEM)
    for offset, name in ((44, CONFLICT_MODS[0]), (48, CONFLICT_MODS[1])):
        copy = bytearray(conflicting)
        struct.pack_into(">i", copy, offset, struct.unpack_from(">i", copy, offset)[0] + 7)
        folder = os.path.join(game, "mods", name, "proto", "items")
        os.makedirs(folder)
        with open(os.path.join(folder, "%08d.pro" % CONFLICT_ITEM), "wb") as f:
            f.write(bytes(copy))
    with open(os.path.join(game, "mods", "mods_order.txt"), "ab") as f:
        f.write(b"".join(name.encode() + b"\r\n" for name in CONFLICT_MODS) + MOD.encode() + b"\r\n")
    game_at_start = snapshot(game)
    # Nothing of the game is loose: the session's files start from the archive's copies.
    msg_at_start = archive_entry(game, "TEXT\\ENGLISH\\GAME\\PRO_ITEM.MSG")
    list_at_start = archive_entry(game, "PROTO\\ITEMS\\ITEMS.LST")

    with driver.session(program):
        program.start(cwd=work)
        program.wait_started()
        program.screenshot("started")
        if changed_files(game_at_start, snapshot(game)):
            raise Failure("the start copied files into the game folder: %r" % changed_files(game_at_start, snapshot(game)))
        # Maximized, the catalogue takes the room; the rest of the journey runs in that window.
        catalogue_height = program.window("Form_Main").rectangle("ListViewFiles")[3]
        map_before = program.map_time("Form_Main")
        program.maximize("Form_Main")
        program.wait_map("Form_Main", map_before, 10)
        driver.wait_until(lambda: program.window("Form_Main").rectangle("ListViewFiles")[3] > catalogue_height + 50,
                          10, "the catalogue grown with the maximized window")
        program.screenshot("maximized")

        # Options > Conflicts...: the two mods' prototype among the files several layers hold.
        before = program.map_time("Form_Conflicts")
        program.menu("Ustawienia2", "Conflicts1")
        program.wait_map("Form_Conflicts", before, 30)
        driver.wait_until(lambda: program.is_visible("Form_Conflicts", "GridConflict"), 10, "the conflicts grid")
        program.screenshot("conflicts")
        program.click("Form_Conflicts", "BitBtnClose")
        driver.wait_until(lambda: not program.is_shown("Form_Conflicts"), 10, "the conflicts window closed")
        if changed_files(game_at_start, snapshot(game)):
            raise Failure("the conflicts view wrote into the game folder: %r" % changed_files(game_at_start, snapshot(game)))

        # The weapon, found by typing its file name into the catalogue: a click on the first row's
        # file name puts the search into that column.
        program.click_at("Form_Main", "ListViewFiles", 20, 28)
        program.type_text("%08d" % WEAPON)
        weapon_file = os.path.join(items, "%08d.pro" % WEAPON)
        driver.wait_until(lambda: program.is_visible("Form_Main", "EditMinDmg"), 10, "the weapon's page")
        program.screenshot("weapon-loaded")
        if os.path.exists(weapon_file):
            raise Failure("the weapon was copied into data as it was shown")
        original = archive_entry(game, "PROTO\\ITEMS\\%08d.PRO" % WEAPON)

        program.replace_text("Form_Main", "Edit_item_name", "M60 Heavy")
        program.replace_text("Form_Main", "EditMinDmg", "20")
        program.click("Form_Main", "CheckBox_2Hand")  # written at once: 1Hand now
        program.click_at("Form_Main", "PageControl1", *ITEM_FLAGS_TAB)
        driver.wait_until(lambda: program.is_visible("Form_Main", "CheckBoxItemCanUse"), 10,
                          "the item's flags and light")
        program.click("Form_Main", "CheckBoxItemCanUse")
        program.screenshot("weapon-edited")
        program.click("Form_Main", "BitBtnSave")
        driver.wait_until(lambda: b"38700=M60 Heavy\r\n" in item_texts_cache(work), 10, "the saved name")
        program.screenshot("weapon-saved")

        # Killed right after the save, as by a crash or a power cut: the name lives in the cache
        # alone. The next start writes it into pro_item.msg before anything else, and says so.
        msg_path = os.path.join(texts, "pro_item.msg")
        program.process.kill()
        program.process.wait()
        if os.path.exists(msg_path):
            raise Failure("pro_item.msg was written before the program closed")
        os.remove(os.path.join(program.maps, "started"))
        program.start(cwd=work)
        program.wait_map("QMessageBox", seconds=60)
        program.screenshot("texts-recovered")
        program.key("Return")
        program.wait_started()
        if b"{38700}{}{M60 Heavy}\r\n" not in read(msg_path):
            raise Failure("the start after the killed process did not write the saved name into pro_item.msg")
        program.screenshot("restarted")

        # A new ammo item, which the program lists and loads; then its name.
        program.menu("File1", "New1", "New_Ammo")
        new_number = int(list_at_start.split()[-1][:8]) + 1
        new_file = os.path.join(items, "%08d.pro" % new_number)
        driver.wait_until(lambda: os.path.exists(new_file), 10, "the new item's prototype")
        program.screenshot("new-ammo")
        program.replace_text("Form_Main", "Edit_item_name", NEW_AMMO_NAME)
        program.click("Form_Main", "BitBtnSave")
        driver.wait_until(lambda: ("%d=%s\r\n" % (new_number * 100, NEW_AMMO_NAME)).encode()
                          in item_texts_cache(work), 10, "the new item's saved name")
        program.screenshot("new-ammo-saved")

        # File > Duplicate by its key, typed in the name box (where X11 would take it for Delete):
        # a copy of the new ammo, renamed and saved by Ctrl+S.
        program.click("Form_Main", "Edit_item_name")
        program.key("Home")
        program.key("ctrl+d")
        copy_number = new_number + 1
        copy_file = os.path.join(items, "%08d.pro" % copy_number)
        driver.wait_until(lambda: os.path.exists(copy_file), 10, "the duplicate's prototype")
        program.screenshot("duplicated")
        program.replace_text("Form_Main", "Edit_item_name", COPY_AMMO_NAME)
        program.key("ctrl+s")
        driver.wait_until(lambda: ("%d=%s\r\n" % (copy_number * 100, COPY_AMMO_NAME)).encode()
                          in item_texts_cache(work), 10, "the duplicate's saved name")
        program.screenshot("duplicate-saved")

        # The item table: the weapon found by its file name, its maximum damage typed into its
        # cell, saved, the table closed.
        before = program.map_time("Form_ItemTable")
        program.menu("Ustawienia2", "ItemTable1")
        program.wait_map("Form_ItemTable", before, 20)
        program.replace_text("Form_ItemTable", "EditTableFilter", "%08d" % WEAPON)
        program.screenshot("table-filtered")
        before_table = read(weapon_file)
        program.click_at("Form_ItemTable", "TableViewItems", 30, TABLE_FIRST_ROW_Y)
        program.key("Home")
        for _ in range(TABLE_MAX_DAMAGE_COLUMN):
            program.key("Right")
        program.key("F2")
        program.key("ctrl+a")
        program.type_text(str(TABLE_MAX_DAMAGE))
        program.key("Return")
        program.screenshot("table-edited")
        program.click("Form_ItemTable", "BitBtnTableSave")
        driver.wait_until(lambda: struct.unpack_from(">i", read(weapon_file), 65)[0] == TABLE_MAX_DAMAGE, 10,
                          "the maximum damage saved from the table")
        program.screenshot("table-saved")
        # The table's own Undo and Redo by their keys: the saved cell written back, then again.
        program.key("ctrl+z")
        driver.wait_until(lambda: read(weapon_file) == before_table, 10, "the table's save undone")
        program.key("ctrl+y")
        driver.wait_until(lambda: struct.unpack_from(">i", read(weapon_file), 65)[0] == TABLE_MAX_DAMAGE, 10,
                          "the table's save redone")
        program.click("Form_ItemTable", "BitBtnTableClose")
        driver.wait_until(lambda: not program.is_shown("Form_ItemTable"), 10, "the table closed")

        # A critter: the kind chosen above the catalogue, the critter found by its file name,
        # its bonus Strength typed on the page's Stats tab, saved.
        program.click("Form_Main", "ComboBoxKind")
        program.key("Down", "Return")
        driver.wait_until(lambda: program.is_visible("Form_Main", "ListViewKind"), 10, "the critters' catalogue")
        program.click_at("Form_Main", "ListViewKind", 20, 28)
        program.type_text("%08d" % CRITTER)
        program.click_at("Form_Main", "PageControlKind", *KIND_STATS_TAB)
        driver.wait_until(lambda: program.is_visible("Form_Main", "EditCritterBonusStrength"), 10,
                          "the critter's Stats tab")
        program.replace_text("Form_Main", "EditCritterBonusStrength", str(CRITTER_BONUS_STRENGTH))
        program.screenshot("critter-edited")
        program.click("Form_Main", "BitBtnKindSave")
        critter_file = os.path.join(game, "data", "proto", "critters", "%08d.pro" % CRITTER)
        driver.wait_until(lambda: os.path.exists(critter_file), 10, "the critter saved")
        program.screenshot("critter-saved")

        # The scenery as a grid of pictures (View > Picture grid): the search narrows it to one
        # prototype, a click on its picture shows its page, whose light radius is saved. Then the
        # lists again, the search emptied.
        program.click("Form_Main", "ComboBoxKind")
        program.key("Down", "Return")
        driver.wait_until(lambda: program.is_visible("Form_Main", "EditSceneryLightRadius"), 10, "the scenery's page")
        program.menu("View1", "PictureGrid1")
        driver.wait_until(lambda: program.is_visible("Form_Main", "GridViewKind"), 10, "the scenery's picture grid")
        program.click("Form_Main", "EditSearch")
        program.type_text("%08d" % SCENERY)
        program.click_at("Form_Main", "GridViewKind", 37, 30)
        program.replace_text("Form_Main", "EditSceneryLightRadius", str(SCENERY_LIGHT_RADIUS))
        program.screenshot("scenery-grid")
        program.click("Form_Main", "BitBtnKindSave")
        scenery_file = os.path.join(game, "data", "proto", "scenery", "%08d.pro" % SCENERY)
        driver.wait_until(lambda: os.path.exists(scenery_file), 10, "the scenery saved")
        program.menu("View1", "PictureGrid1")
        program.click("Form_Main", "EditSearch")
        program.key("Escape")

        # Back to the items, then Options > Write into > the folder mod (the real mods_order.txt
        # installs rpu.dat alone, the first entry; the two conflicting mods follow: ours is the
        # fourth the menu lists). Nothing is
        # copied into the mod until a save: then the item alone, with its new weight.
        program.click("Form_Main", "ComboBoxKind")
        program.key("Up", "Up", "Return")
        driver.wait_until(lambda: program.is_visible("Form_Main", "ListViewFiles"), 10, "the items' catalogue")
        program.menu("Ustawienia2", "WriteInto1", "WriteIntoMod4")
        mod_items = os.path.join(mod, "proto", "items")
        settle()
        program.click_at("Form_Main", "ListViewFiles", 20, 28)
        program.type_text("%08d" % MOD_ITEM)
        mod_item = os.path.join(mod_items, "%08d.pro" % MOD_ITEM)
        settle()
        if snapshot(mod):
            raise Failure("files were copied into the mod before any save: %r" % sorted(snapshot(mod)))
        program.replace_text("Form_Main", "EditWeight", str(MOD_ITEM_WEIGHT))
        program.click("Form_Main", "BitBtnSave")
        driver.wait_until(lambda: read(mod_item)[44:48] == struct.pack(">i", MOD_ITEM_WEIGHT), 10,
                          "the weight saved into the mod")
        program.screenshot("mod-saved")

        # Edit > Undo and Redo by their keys: a weight typed, taken back, put back, saved, and
        # the save taken back: the prototype is the archive's again.
        program.click_at("Form_Main", "ListViewFiles", 20, 28)
        program.type_text("%08d" % UNDO_ITEM)
        undo_item = os.path.join(mod_items, "%08d.pro" % UNDO_ITEM)
        settle()
        program.replace_text("Form_Main", "EditWeight", "456")
        program.key("ctrl+z")
        program.key("ctrl+shift+z")
        program.click("Form_Main", "BitBtnSave")
        driver.wait_until(lambda: read(undo_item)[44:48] == struct.pack(">i", 456), 10, "the weight saved")
        program.key("ctrl+z")
        original_undo_item = archive_entry(game, "PROTO\\ITEMS\\%08d.PRO" % UNDO_ITEM)
        driver.wait_until(lambda: read(undo_item) == original_undo_item, 10, "the saved weight undone")
        program.screenshot("save-undone")

        # File > Pack mod into .dat...: the mod's folder as mods\JourneyMod.dat, said with its
        # size; its line taken into mods_order.txt ("y": the question's default is No).
        before = program.map_time("QMessageBox")
        program.menu("File1", "PackMod1")
        program.wait_map("QMessageBox", before, 60)
        program.screenshot("mod-packed")
        before = program.map_time("QMessageBox")
        program.key("Return")
        program.wait_map("QMessageBox", before, 30)
        program.key("y")
        archive = os.path.join(game, "mods", MOD + ".dat")
        driver.wait_until(lambda: (MOD + ".dat").encode() in read(os.path.join(game, "mods", "mods_order.txt")), 10,
                          "the archive's line in mods_order.txt")
        settle()

        program.close_window("Form_Main")
        check_closed_cleanly(program, texts)

    # --- what is on disk ---------------------------------------------------------------------
    # Exactly the files the session changed, and none copied beside them.
    expected_files = sorted([os.path.join("data", "proto", "items", "%08d.pro" % WEAPON),
                             os.path.join("data", "proto", "items", "%08d.pro" % new_number),
                             os.path.join("data", "proto", "items", "%08d.pro" % copy_number),
                             os.path.join("data", "proto", "items", "items.lst"),
                             os.path.join("data", "text", "english", "game", "pro_item.msg"),
                             os.path.join("data", "proto", "critters", "%08d.pro" % CRITTER),
                             os.path.join("data", "proto", "scenery", "%08d.pro" % SCENERY),
                             os.path.join("mods", MOD, "proto", "items", "%08d.pro" % MOD_ITEM),
                             os.path.join("mods", MOD, "proto", "items", "%08d.pro" % UNDO_ITEM),
                             os.path.join("mods", MOD + ".dat"),
                             os.path.join("mods", "mods_order.txt")])
    if changed_files(game_at_start, snapshot(game)) != expected_files:
        raise Failure("the session changed %r" % changed_files(game_at_start, snapshot(game)))
    expected = bytearray(original)
    expected[61:65] = struct.pack(">i", 20)  # MinDamage
    expected[26] &= ~0x02 & 0xFF  # "2Hand" off: bit 9 of ItemFlags cleared
    expected[26] ^= 0x08  # "Use" ticked on the flags page: bit 11 of ItemFlags
    expected[65:69] = struct.pack(">i", TABLE_MAX_DAMAGE)  # MaxDamage, from the item table
    weapon = read(weapon_file)
    if weapon != bytes(expected):
        diff = [i for i in range(max(len(weapon), len(expected)))
                if i >= len(weapon) or i >= len(expected) or weapon[i] != expected[i]]
        raise Failure("the weapon's bytes differ from the expected ones at offsets %s" % diff)

    expected = bytearray(archive_entry(game, "PROTO\\CRITTERS\\%08d.PRO" % CRITTER))
    expected[0xBC:0xC0] = struct.pack(">i", CRITTER_BONUS_STRENGTH)
    if read(critter_file) != bytes(expected):
        raise Failure("the critter's bytes are not the archive's with its bonus Strength alone changed")

    expected = bytearray(archive_entry(game, "PROTO\\SCENERY\\%08d.PRO" % SCENERY))
    expected[0x0C:0x10] = struct.pack(">i", SCENERY_LIGHT_RADIUS)
    if read(scenery_file) != bytes(expected):
        raise Failure("the scenery chosen in the grid is not the archive's with its light radius alone changed")

    expected = bytearray(archive_entry(game, "PROTO\\ITEMS\\%08d.PRO" % MOD_ITEM))
    expected[44:48] = struct.pack(">i", MOD_ITEM_WEIGHT)
    if read(mod_item) != bytes(expected):
        raise Failure("the item in the mod is not the archive's with its weight alone changed")
    if os.path.exists(os.path.join(items, "%08d.pro" % MOD_ITEM)):
        raise Failure("the item saved into the mod went into data too")
    with open(os.path.join(program.program_dir, "quillon.ini"), "rb") as f:
        if b"[Write_Into]\r\n" + game.encode() + b"=" + MOD.encode() + b"\r\n" not in f.read():
            raise Failure("quillon.ini does not remember the mod written into")

    ammo = read(new_file)
    if len(ammo) != 81:
        raise Failure("the new ammo prototype has %d bytes, not 81" % len(ammo))
    pid, message = struct.unpack_from(">ii", ammo, 0)
    if pid != new_number or message != new_number * 100:
        raise Failure("the new ammo prototype's Pid %d / message %d are not its number's" % (pid, message))
    item_type = struct.unpack_from(">i", ammo, 32)[0]
    if item_type != 4:
        raise Failure("the new item's type is %d, not ammo" % item_type)

    copy = read(copy_file)
    if copy[8:] != ammo[8:] or struct.unpack_from(">ii", copy, 0) != (copy_number, copy_number * 100):
        raise Failure("the duplicate is not the new ammo's bytes with its own Pid and message number")

    item_list = read(os.path.join(items, "items.lst"))
    added_lines = b"%08d.pro\r\n%08d.pro\r\n" % (new_number, copy_number)
    if item_list != list_at_start + added_lines and \
            item_list != list_at_start.rstrip(b"\r\n") + b"\r\n" + added_lines:
        raise Failure("items.lst did not gain exactly the new item's and the duplicate's lines: %r" % item_list[-40:])

    # pro_item.msg: the weapon's name line changed in place, the new item's lines added at the
    # end, every other line as it was.
    changed, added = changed_and_added_lines(msg_at_start, read(os.path.join(texts, "pro_item.msg")))
    if changed != [b"{38700}{}{M60 Heavy}"]:
        raise Failure("pro_item.msg lines changed: %r" % changed)
    if added != [b"{%d}{}{%s}" % (new_number * 100, NEW_AMMO_NAME.encode()), b"{%d}{}{}" % (new_number * 100 + 1),
                 b"{%d}{}{%s}" % (copy_number * 100, COPY_AMMO_NAME.encode()), b"{%d}{}{}" % (copy_number * 100 + 1)]:
        raise Failure("pro_item.msg did not gain exactly the new item's and the duplicate's names and "
                      "descriptions: %r" % added)

    # The mod as released: its folder out of the order, the program reads the item from the archive.
    order_path = os.path.join(game, "mods", "mods_order.txt")
    lines = read(order_path).split(b"\n")
    with open(order_path, "wb") as f:
        f.write(b"\n".join(line for line in lines if line.strip() != MOD.encode()))
    exported = subprocess.run([binary, "export", "--game", game], check=True, stdout=subprocess.PIPE).stdout
    rows = list(csv.reader(io.StringIO(exported.decode("cp1250"))))
    weight = rows[0].index("Weight")
    row = next(r for r in rows if r[0] == "%08d.pro" % MOD_ITEM)
    if row[weight] != str(MOD_ITEM_WEIGHT):
        raise Failure("the item read from the packed archive weighs %s, not %d" % (row[weight], MOD_ITEM_WEIGHT))
    subprocess.run(["rm", "-rf", work])


FIRST_ITEM_WEIGHT = 42
NEW_DRUG_NAME = "Journey Stimpak"
PROTO_MSG_LINE = b"{999}{}{Journey line}"


def first_start(binary, shots, sample_tool):
    work = new_work()
    game = os.path.join(work, "game")
    subprocess.run([sample_tool, game, "20"], check=True, stdout=subprocess.DEVNULL)
    program = driver.Program(binary, work, shots)
    readme = os.path.join(os.path.dirname(binary), "readme.txt")
    subprocess.run(["cp", readme, program.program_dir], check=True)
    config = os.path.join(program.program_dir, "quillon.ini")
    items = os.path.join(game, "data", "proto", "items")
    texts = os.path.join(game, "data", "text", "english", "game")

    with driver.session(program):
        program.start(cwd=program.program_dir)  # where the read-me is, as the menu entry starts it
        # No configuration: the folder dialog asks for the game.
        program.wait_map("QFileDialog", 0, 60)
        program.screenshot("folder-dialog")
        program.replace_text("QFileDialog", "fileNameEdit", game)
        program.key("Return")
        # A Return the folder completion took leaves the dialog open: one more chooses.
        if not driver.wait_until(lambda: not program.is_shown("QFileDialog"), 5, "", quiet=True):
            program.key("Return")
        program.wait_started()
        program.screenshot("first-start")
        with open(config, "rb") as f:
            if b"Fallout2_Directory=" + game.encode() + b"\r\n" not in f.read():
                raise Failure("quillon.ini does not hold the chosen folder")
        # The sample game keeps everything in its archives; nothing was copied out.
        if os.path.exists(os.path.join(game, "data")):
            raise Failure("the first start copied files into data")
        msg_at_start = archive_entry(game, "TEXT\\ENGLISH\\GAME\\PRO_ITEM.MSG")
        proto_msg_at_start = archive_entry(game, "TEXT\\ENGLISH\\GAME\\PROTO.MSG")
        list_at_start = archive_entry(game, "PROTO\\ITEMS\\ITEMS.LST")

        # The first item, an armor, on view since start-up: a new weight.
        first = os.path.join(items, "00000001.pro")
        first_original = archive_entry(game, "PROTO\\ITEMS\\00000001.PRO")
        program.replace_text("Form_Main", "EditWeight", str(FIRST_ITEM_WEIGHT))
        program.click("Form_Main", "BitBtnSave")
        driver.wait_until(lambda: read(first)[44:48] == struct.pack(">i", FIRST_ITEM_WEIGHT), 10, "the new weight")
        program.screenshot("armor-saved")

        # A weapon found by its file name, then the weapons filter, which lists it; then all items.
        program.click_at("Form_Main", "ListViewFiles", 20, 28)
        program.type_text("00000004")
        driver.wait_until(lambda: program.is_visible("Form_Main", "EditMinDmg"), 10, "the weapon")
        program.screenshot("weapon")
        program.menu("Ustawienia1", "Weapon1")
        program.screenshot("weapons-filter")
        program.menu("Ustawienia1", "All1")

        # A new drug, named and saved.
        program.menu("File1", "New1", "New_Drug")
        new_number = int(list_at_start.split()[-1][:8]) + 1
        new_file = os.path.join(items, "%08d.pro" % new_number)
        driver.wait_until(lambda: os.path.exists(new_file), 10, "the new drug")
        program.replace_text("Form_Main", "Edit_item_name", NEW_DRUG_NAME)
        program.click("Form_Main", "BitBtnSave")
        driver.wait_until(lambda: ("%d=%s\r\n" % (new_number * 100, NEW_DRUG_NAME)).encode()
                          in item_texts_cache(work), 10, "the new drug's name")
        program.screenshot("new-drug")

        # proto.msg: a line added at the end in its editor, saved with OK.
        before = program.map_time("Form_edit_msg")
        program.menu("Ustawienia2", "Editprotomsg1")
        program.wait_map("Form_edit_msg", before, 10)
        program.click("Form_edit_msg", "RichEdit_msg")
        program.key("ctrl+End")  # the file ends with a line end: the last line is empty
        program.type_text(PROTO_MSG_LINE.decode())
        program.screenshot("proto-msg-editor")
        program.click("Form_edit_msg", "BitBtn1")
        driver.wait_until(lambda: PROTO_MSG_LINE in read(os.path.join(texts, "proto.msg")), 10, "proto.msg saved")

        # The read-me and the About window, each closed with its own button.
        before = program.map_time("Form_Readme")
        program.menu("Help1", "Readme1")
        program.wait_map("Form_Readme", before, 10)
        program.screenshot("readme")
        program.click("Form_Readme", "BitBtn1")
        before = program.map_time("AboutBox")
        program.menu("Help1", "About1")
        program.wait_map("AboutBox", before, 10)
        program.screenshot("about")
        program.click("AboutBox", "BitBtn_OK")
        program.screenshot("before-close")

        program.close_window("Form_Main")
        check_closed_cleanly(program, texts)

    expected = bytearray(first_original)
    expected[44:48] = struct.pack(">i", FIRST_ITEM_WEIGHT)
    if read(first) != bytes(expected):
        raise Failure("the armor's bytes are not the loaded ones with the new weight")
    drug = read(new_file)
    if len(drug) != 125 or struct.unpack_from(">ii", drug, 0) != (new_number, new_number * 100):
        raise Failure("the new drug's prototype is not a drug of its number")
    if read(os.path.join(items, "items.lst")) != list_at_start + b"%08d.pro\r\n" % new_number:
        raise Failure("items.lst did not gain exactly the new item's line")
    changed, added = changed_and_added_lines(msg_at_start, read(os.path.join(texts, "pro_item.msg")))
    if changed or added != [b"{%d}{}{%s}" % (new_number * 100, NEW_DRUG_NAME.encode()),
                            b"{%d}{}{}" % (new_number * 100 + 1)]:
        raise Failure("pro_item.msg: changed %r, added %r" % (changed, added))
    proto_msg = read(os.path.join(texts, "proto.msg"))
    if proto_msg != proto_msg_at_start + PROTO_MSG_LINE and proto_msg != proto_msg_at_start + PROTO_MSG_LINE + b"\r\n":
        raise Failure("proto.msg is not the old text and the new line: %r" % proto_msg[-60:])
    with open(config, "rb") as f:
        settings = f.read()
    for line in (b"Fallout2_Directory=" + game.encode(), b"ReadOnlyAttr=1", b"ile_ammo=25"):
        if line + b"\r\n" not in settings:
            raise Failure("quillon.ini lacks %r" % line)
    subprocess.run(["rm", "-rf", work])


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("real", "first-start"):
        print(__doc__)
        return 2
    kind, binary, shots, source = sys.argv[1:]
    if kind == "real" and not os.path.isdir(source):
        print("SKIP: no game folder at " + source)
        return driver.SKIP
    code = driver.in_display(sys.argv)
    if code is not None:
        return code
    shots = os.path.abspath(shots)
    try:
        if kind == "real":
            real_game(os.path.abspath(binary), shots, os.path.abspath(source))
        else:
            first_start(os.path.abspath(binary), shots, os.path.abspath(source))
    except Failure as e:
        print("FAIL: %s" % e)
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
