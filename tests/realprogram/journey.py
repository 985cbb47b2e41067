#!/usr/bin/env python3
"""A modder's session with the real program on a copy of a game folder, driven with the X
server's mouse and keyboard: edit a weapon's name, damage and handedness, save, create a new
ammo item, name it, save, close. Then the files on disk are checked byte for byte against
what the archives held, read with a reader of our own.

Usage: journey.py <quillon> <screenshot folder> <game folder>
Exit code 77 when the game folder or a tool is missing.
"""
import os
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import driver  # noqa: E402
from driver import Failure  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WEAPON = 387  # the M60 of the real data: ItemFlags 0000A307, two-handed big gun
NEW_AMMO_NAME = "Needle rounds"


def archive_entry(game, inner):
    return subprocess.run([sys.executable, os.path.join(HERE, "dat_entry.py"), os.path.join(game, "master.dat"),
                           inner], check=True, stdout=subprocess.PIPE).stdout


def read(path):
    with open(path, "rb") as f:
        return f.read()


def message_lines(data):
    return data.split(b"\r\n")


def journey(binary, shots, source):
    work = tempfile.mkdtemp(prefix="quillon-journey-")
    game = os.path.join(work, "game")
    subprocess.run(["cp", "-r", source, game], check=True)
    subprocess.run(["chmod", "-R", "u+w", game], check=True)
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    os.environ["XDG_RUNTIME_DIR"] = runtime
    program = driver.Program(binary, work, shots)
    with open(os.path.join(program.program_dir, "quillon.ini"), "wb") as f:
        f.write(b"[Main]\r\nFallout2_Directory=" + game.encode() + b"\r\nReadOnlyAttr=1\r\n")
    items = os.path.join(game, "data", "proto", "items")
    texts = os.path.join(game, "data", "text", "english", "game")

    wm = driver.start_window_manager()
    try:
        program.start(cwd=work)
        program.wait_map("Form_Main", 0, 60)
        driver.wait_until(lambda: os.path.exists(os.path.join(texts, "pro_item.ini")), 30, "the item texts")
        program.screenshot("started")
        msg_at_start = read(os.path.join(texts, "pro_item.msg"))
        list_at_start = read(os.path.join(items, "items.lst"))

        # The weapon, found by typing its file name into the catalogue: a click on the first row's
        # file name puts the search into that column.
        program.click_at("Form_Main", "ListViewFiles", 20, 28)
        program.type_text("%08d" % WEAPON)
        weapon_file = os.path.join(items, "%08d.pro" % WEAPON)
        driver.wait_until(lambda: os.path.exists(weapon_file), 10, "the weapon's prototype")
        program.screenshot("weapon-loaded")
        original = read(weapon_file)

        program.replace_text("Form_Main", "Edit_item_name", "M60 Heavy")
        program.replace_text("Form_Main", "EditMinDmg", "20")
        program.click("Form_Main", "CheckBox_2Hand")  # written at once: 1Hand now
        program.screenshot("weapon-edited")
        program.click("Form_Main", "BitBtnSave")
        ini = os.path.join(texts, "pro_item.ini")
        driver.wait_until(lambda: b"38700=M60 Heavy\r\n" in read(ini), 10, "the saved name")
        program.screenshot("weapon-saved")

        # A new ammo item, which the program lists and loads; then its name.
        program.menu("File1", "New1", "New_Ammo")
        new_number = int(list_at_start.split()[-1][:8]) + 1
        new_file = os.path.join(items, "%08d.pro" % new_number)
        driver.wait_until(lambda: os.path.exists(new_file), 10, "the new item's prototype")
        program.screenshot("new-ammo")
        program.replace_text("Form_Main", "Edit_item_name", NEW_AMMO_NAME)
        program.click("Form_Main", "BitBtnSave")
        driver.wait_until(lambda: ("%d=%s\r\n" % (new_number * 100, NEW_AMMO_NAME)).encode() in read(ini), 10,
                          "the new item's saved name")
        program.screenshot("new-ammo-saved")

        program.close_window("Form_Main")
        code = program.wait_exit()
        if code != 0:
            raise Failure("the program ended with exit code %d" % code)
    finally:
        if program.process and program.process.poll() is None:
            program.screenshot("failure")
            program.process.kill()
        wm.terminate()

    # --- what is on disk ---------------------------------------------------------------------
    expected = bytearray(archive_entry(game, "PROTO\\ITEMS\\%08d.PRO" % WEAPON))
    if bytes(expected) != original:
        raise Failure("the weapon was not extracted as the archive holds it")
    expected[61:65] = struct.pack(">i", 20)  # MinDamage
    expected[26] &= ~0x02 & 0xFF  # "2Hand" off: bit 9 of ItemFlags cleared
    weapon = read(weapon_file)
    if weapon != bytes(expected):
        diff = [i for i in range(max(len(weapon), len(expected)))
                if i >= len(weapon) or i >= len(expected) or weapon[i] != expected[i]]
        raise Failure("the weapon's bytes differ from the expected ones at offsets %s" % diff)

    ammo = read(new_file)
    if len(ammo) != 81:
        raise Failure("the new ammo prototype has %d bytes, not 81" % len(ammo))
    pid, message = struct.unpack_from(">ii", ammo, 0)
    if pid != 0x00000000 | new_number or message != new_number * 100:
        raise Failure("the new ammo prototype's Pid %d / message %d are not its number's" % (pid, message))
    item_type = struct.unpack_from(">i", ammo, 32)[0]
    if item_type != 4:
        raise Failure("the new item's type is %d, not ammo" % item_type)

    item_list = read(os.path.join(items, "items.lst"))
    if item_list != list_at_start + b"%08d.pro\r\n" % new_number and \
            item_list != list_at_start.rstrip(b"\r\n") + b"\r\n%08d.pro\r\n" % new_number:
        raise Failure("items.lst did not gain exactly the new item's line: %r" % item_list[-40:])

    # pro_item.msg: the weapon's name line changed in place, the new item's two lines added at
    # the end, every other line as it was.
    msg = read(os.path.join(texts, "pro_item.msg"))
    if not msg_at_start.endswith(b"\r\n") or not msg.endswith(b"\r\n"):
        raise Failure("pro_item.msg does not end with a line end")
    old_lines, new_lines = message_lines(msg_at_start[:-2]), message_lines(msg[:-2])
    changed = [i for i in range(len(old_lines)) if i >= len(new_lines) or old_lines[i] != new_lines[i]]
    if [new_lines[i] for i in changed if i < len(new_lines)] != [b"{38700}{}{M60 Heavy}"]:
        raise Failure("pro_item.msg lines changed: %r" % [new_lines[i] for i in changed if i < len(new_lines)])
    added = new_lines[len(old_lines):]
    if b"{%d}{}{%s}" % (new_number * 100, NEW_AMMO_NAME.encode()) not in added:
        raise Failure("pro_item.msg did not gain the new item's name: %r" % added)
    for cache in ("pro_item.ini", "proto.ini", "perk.ini", "pro_misc.ini"):
        if os.path.exists(os.path.join(texts, cache)):
            raise Failure("the close left " + cache + " behind")
    subprocess.run(["chmod", "-R", "u+w", work])
    subprocess.run(["rm", "-rf", work])


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    binary, shots, source = sys.argv[1:]
    if not os.path.isdir(source):
        print("SKIP: no game folder at " + source)
        return driver.SKIP
    code = driver.in_display(sys.argv)
    if code is not None:
        return code
    try:
        journey(os.path.abspath(binary), os.path.abspath(shots), os.path.abspath(source))
    except Failure as e:
        print("FAIL: %s" % e)
        subprocess.run(["import", "-window", "root", os.path.join(shots, "failure.png")])
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
