"""Plays the real main window with Orca listening, as a blind pupil plays it with the mouse, and
compares what Orca says at each step with the table below.

Usage: orcacheck.py <pelizo_speech_scene> [--keep <folder>]
Exit status 0 when every case holds (cases marked as known to fail may fail), 1 when one does
not, 2 when the desktop could not be set up. Every wait is bounded; the whole run is given
RUN_LIMIT seconds."""

import argparse
import os
import re
import shutil
import signal
import sys
import tempfile
import time

# Each case: what Orca must say after the step (regular expressions, found in this order in the
# step's utterances, "{name}" filled from what the step did), what it must say exactly once,
# and what must not be said by Orca or heard from the speech server (one utterance a line).
# `known` names a fault of the program that the case still shows; such a case is reported but
# does not fail the run.
CASES = {
    "block name on focus": dict(
        step="Tab from the time button to the first block",
        expect=[r"{first_block} プッシュボタン"]),
    "target before a game": dict(
        step="Tab to the target button before the first game",
        expect=[r"目標 和 まだありません"],
        not_said=[r"○", r"white circle"],
        not_heard=[r"目標.*(シロマル|白丸|white circle)"]),
    "new game": dict(
        step="press スタート",
        expect=[r"新しいゲーム。目標 和 {target}。ブロック 28 個。"]),
    "clock on request": dict(
        step="83 s into the game, Tab to the time button",
        expect=[r"経過時間 1分23秒"],
        not_heard=[r"経過時間.*コロン"]),
    "choose a block": dict(
        step="press a block",
        expect=[r"{first} を選びました。"]),
    "press it again": dict(
        step="press the chosen block again",
        expect=[r"{first} の選択をやめました。"]),
    "failed pair": dict(
        step="press two blocks in one column that do not sum to the target",
        expect=[r"{first} を選びました。", r"{first} と {other} は消せません。和が {target} になりません。"]),
    "erased pair": dict(
        step="press a pair that erases; the focus goes to スタート",
        expect=[r"{first} を選びました。", r"{first} と {second} を消しました。残り 26 個。"],
        once=[r"{first} と {second} を消しました"],
        not_said=[r"選んだレベルで新しいゲームを始めます"]),
    "cleared board": dict(
        step="erase the last pair",
        expect=[r"を消しました。残り 0 個。", r"おめでとう"]),
    "records after a cleared game": dict(
        step="OK in the message box: the records window opens",
        expect=[r"結果一覧 ダイアログ 初級 加法 １桁の成績一覧。今回の記録 2分5秒。"
                r"1番です。名前を入力して下さい。", r"名前の入力 テキスト"],
        # The name box's tooltip is for the eye: nothing was refused yet.
        not_said=[r"名前に使えない文字"]),
    "empty rows": dict(
        step="the same records window, before a name was saved",
        expect=[r"2位 記録 なし", r"今回 2位 記録 なし"],
        not_said=[r"名前なし", r"1時間"]),
    "emoji refused": dict(
        step="type an emoji into the name box",
        expect=[r"絵文字は名前に使えません。"],
        once=[r"絵文字は名前に使えません"]),
    "name too long": dict(
        step="type 11 letters into the name box",
        expect=[r"名前は半角10文字、全角5文字までです。"],
        once=[r"名前は半角10文字"]),
    "saved": dict(
        step="Enter in the name box: the name is saved and the window closes",
        expect=[r"記録を保存しました。"],
        once=[r"記録を保存しました"]),
    "records from the time button": dict(
        step="press the time button after saving Ken's time",
        expect=[r"結果一覧 ダイアログ 初級 加法 １桁の成績一覧", r"1位 Ken 2分5秒",
                r"今回 1位 2分5秒"],
        once=[r"(?<!今回 )1位", r"(?<!今回 )2位", r"(?<!今回 )3位", r"(?<!今回 )4位",
              r"(?<!今回 )5位"]),
    "clear cancelled": dict(
        step="初期化, then キャンセル in its box: the window closes",
        expect=[r"消去をやめました。"],
        once=[r"消去をやめました"],
        not_said=[r"成績一覧を消去しました"]),
    "cleared records": dict(
        step="初期化, then OK in its box: the window closes",
        expect=[r"成績一覧を消去しました。"],
        once=[r"成績一覧を消去しました"],
        not_said=[r"消去をやめました"]),
    "help with say-all": dict(
        step="Orca's say-all in the help window opened from ヘルプ - 説明",
        expect=[r"Pelizo ダイアログ ゲームの説明", r"数字を２つ足して", r"消すことはできません",
                r"正の数負の数の計算", r"名前が残せます", r"レベルは", r"１つ前」があります"],
        not_said=[r"○", r"white circle"],
        not_heard=[r"シロマル", r"白丸", r"white circle"]),
    "stuck board": dict(
        step="a new game played until no pair is left",
        expect=[r"を消しました。残り \d+ 個。", r"もうできません"]),
    "choose with Orca's click": dict(
        step="Orca's flat review on the first block, Orca's pointer to it, then Orca's left "
             "click",
        expect=[r"{flat_block} を選びました。"],
        not_said=[r"の選択をやめました"]),
    "choice kept across a level": dict(
        step="レベル - 中級 with the block still chosen",
        expect=[r"新しいゲーム。目標 和 -?\d+。ブロック 66 個。1列目 1段目 -?\d+ を選んだままです。"],
        not_said=[r"経過時間 [1-9]"]),
    "flat review after 初級 → 中級": dict(
        step="Orca's flat review, line by line, after レベル - 中級"),
    "choice kept across 開始": dict(
        step="スタート - 開始 with the block still chosen",
        expect=[r"新しいゲーム。目標 和 -?\d+。ブロック 66 個。1列目 1段目 -?\d+ を選んだままです。"]),
    "refused pair drops the choice": dict(
        step="press a block that does not pair with the chosen one",
        expect=[r"{kept} と .* は消せません。.*選択を取り消しました。"]),
    "choice kept across １つ前": dict(
        step="erase a pair, choose a block, then ヘルプ - １つ前",
        expect=[r"１つ前に戻しました。.*残り 66 個。{kept} を選んだままです。"]),
    "choice kept across 再開": dict(
        step="erase a pair, then スタート - 再開 with the block still chosen",
        expect=[r"最初からやり直します。ブロック 66 個。{kept} を選んだままです。"]),
    "flat review after 初級 → 練習 → 初級": dict(
        step="Orca's flat review, line by line, after レベル - 初級, 練習, 初級"),
}

RUN_LIMIT = 600
# The time of the cleared game, let pass on the game's clock: "2分5秒".
CLEARED_SECONDS = 125
NAME = "Ken"

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)


def block_pattern(cell, value):
    """A block as its name reads: "3列目 5段目 -7" (the minus sign also as マイナス)."""
    number = "(?:-|マイナス ?)%d" % -value if value < 0 else "%d" % value
    return r"%d列目 %d段目 %s" % (cell[0] + 1, cell[1] + 1, number)


class Check:
    def __init__(self, session, log, pupil, game):
        self.session = session
        self.log = log
        self.pupil = pupil
        self.game = game
        self.facts = {}
        self.results = []  # (case, passed, problems, said, heard)
        self.durations = {}  # case: seconds from its action to the end of its wait

    # ---- The table ----

    def judge(self, key, said, heard):
        case = CASES[key]
        fill = lambda pattern: pattern.format(**self.facts)  # noqa: E731
        text = "\n".join(said)
        problems = []
        at = 0
        for pattern in case.get("expect", []):
            match = re.compile(fill(pattern)).search(text, at)
            if match is None:
                where = "" if at == 0 else " after what came before it"
                problems.append("did not say /%s/%s" % (fill(pattern), where))
            else:
                at = match.end()
        for pattern in case.get("once", []):
            count = len(re.findall(fill(pattern), text))
            if count != 1:
                problems.append("said /%s/ %d times, not once" % (fill(pattern), count))
        for pattern in case.get("not_said", []):
            if re.search(fill(pattern), text):
                problems.append("said /%s/" % fill(pattern))
        if case.get("not_heard") and not heard:
            problems.append("the speech server spoke nothing, so what was heard is unknown")
        for pattern in case.get("not_heard", []):
            if re.search(fill(pattern), "\n".join(heard)):
                problems.append("the speech server spoke /%s/" % fill(pattern))
        self.results.append((key, not problems, problems, said, heard))

    def expected_said(self, key, said):
        text = "\n".join(said)
        at = 0
        for pattern in CASES[key].get("expect", []):
            match = re.compile(pattern.format(**self.facts)).search(text, at)
            if match is None:
                return False
            at = match.end()
        return True

    def step(self, keys, action, quiet=1.2, limit=8.0):
        """Does `action`, waits until Orca has said what the cases `keys` (one or a list)
        expect and has then been quiet for `quiet` seconds (or, failing that, until `limit`),
        and judges what it said."""
        keys = [keys] if isinstance(keys, str) else keys
        self.current = keys[0]
        started = time.monotonic()
        mark = self.log.mark()
        action()
        said, heard = self.log.wait(
            mark, lambda said: all(self.expected_said(key, said) for key in keys),
            quiet=quiet, limit=limit)
        for key in keys:
            self.judge(key, said, heard)
            self.durations[key] = time.monotonic() - started

    def settle(self, quiet=0.8, limit=4.0):
        """Lets Orca finish what it says after an action no case looks at: returns once it has
        been quiet for `quiet` seconds."""
        self.log.wait(self.log.mark(), lambda said: True, quiet=quiet, limit=limit)

    # ---- What the scene is told ----

    def advance_clock(self, seconds):
        self.game.stdin.write("advance %d\n" % seconds)
        self.game.stdin.flush()
        line = read_line(self.game.stdout, 10)
        if line != "advanced":
            raise RuntimeError("the scene did not move its clock: %r" % line)
        time.sleep(0.5)  # a tick of the game clock shows the new time

    # ---- The scenario ----

    def run(self):
        p = self.pupil
        p.window(r"^Pelizo \(", 30)
        # The window opens active, with the focus on スタート.
        self.log.wait((0, 0), lambda said: any("スタート" in s for s in said), quiet=1.0,
                      limit=15)

        self.step("target before a game", lambda: p.tab_to(r"^目標 "))
        self.facts["first_block"] = r"1列目 1段目 \d+"
        self.step("block name on focus", lambda: p.tab_to(r"^1列目 1段目"))

        def new_game():
            p.press(p.find(r"^スタート"))
            self.facts["target"] = str(p.target())
        self.step("new game", new_game)

        def clock_on_request():
            self.advance_clock(83)
            p.tab_to(r"^経過時間")
        self.step("clock on request", clock_on_request)

        board = p.board()
        target = p.target()
        moves = planned_moves("clearing", board, target)
        first, second = moves[0]
        other = wrong_sum_partner(board, target, first)
        for fact, cell in (("first", first), ("second", second), ("other", other)):
            self.facts[fact] = block_pattern(cell, board.value(cell))

        self.step("choose a block", lambda: p.press_block(first))
        self.step("press it again", lambda: p.press_block(first))
        self.step("failed pair", lambda: self.press_pair((first, other)), limit=10)
        self.step("erased pair", lambda: self.press_pair((first, second)), limit=10)
        board = expect_board(p, board.after((first, second)))

        # The rest of the game, the clock brought to the time of the records before the last
        # pair.
        moves = planned_moves("clearing", board, target)
        for pair in moves[:-1]:
            self.press_pair(pair, quiet=0.5)
            board = expect_board(p, board.after(pair))
        self.advance_clock(CLEARED_SECONDS - 83)
        self.step("cleared board", lambda: self.press_pair(moves[-1]), limit=10)

        self.step(["records after a cleared game", "empty rows"], lambda: p.key("Return"),
                  limit=10)
        self.step("emoji refused", lambda: p.type("\U0001F600"))
        self.step("name too long", lambda: p.type("ABCDEFGHIJK"))
        p.key(*["BackSpace"] * 10)
        self.settle()
        p.type(NAME)
        self.settle()
        self.step("saved", lambda: p.key("Return"), limit=10)
        self.step("records from the time button",
                  lambda: p.press(p.find(r"^経過時間")), limit=10)

        def clear_records(answer):
            p.press(p.find(r"^初期化$", role="push button"))
            self.settle()
            p.press(p.find(r"^%s$" % answer, role="push button"))
        self.step("clear cancelled", lambda: clear_records("キャンセル"), limit=10)
        p.press(p.find(r"^経過時間"))
        p.window(r"^結果一覧$")
        self.settle()
        self.step("cleared records", lambda: clear_records("OK"), limit=10)

        p.press(p.find(r"^ヘルプ$", role="menu item"))
        p.press(p.find(r"^説明$", role="menu item"))
        p.window(r"^Pelizo$")
        self.settle(quiet=1.5, limit=10)
        self.step("help with say-all", lambda: p.key("KP_Add"), quiet=2.0, limit=15)
        p.press(p.find(r"^戻る$", role="push button"))
        self.settle()

        def stuck_board():
            p.press(p.find(r"^スタート"))
            board, target = p.board(), p.target()
            for pair in planned_moves("sticking", board, target):
                self.press_pair(pair, quiet=0.5)
                board = expect_board(p, board.after(pair))
        self.step("stuck board", stuck_board, limit=10)
        p.key("Return")
        self.settle()

        def orcas_click():
            p.tab_to(r"^1列目 1段目")
            self.facts["flat_block"] = block_pattern((0, 0), p.board().value((0, 0)))
            p.key("KP_Begin")  # flat review starts at the focused block and reads it
            self.settle(quiet=0.6)
            # Orca's pointer first: Orca's click reaches the program only once Orca has handled
            # the key, so Orca finds the pointer where it was, takes the click for lost and
            # clicks again (the block chosen and dropped at once), unless the pointer is on the
            # spot already.
            p.key("Insert+KP_Divide")
            self.settle(quiet=0.6)
            p.key("KP_Divide")  # Orca's left click where flat review stands
        self.step("choose with Orca's click", orcas_click, limit=10)

        # The block chosen stays chosen across the actions that deal or put back a board.
        self.step("choice kept across a level", lambda: self.menu("レベル", "中級"), limit=10)
        self.review_board("flat review after 初級 → 中級")
        self.step("choice kept across 開始", lambda: self.menu("スタート", "開始"), limit=10)
        # 開始, １つ前 of the first move and 再開 all leave block 1-1 with the number dealt.
        board, target = p.board(), p.target()
        self.facts["kept"] = block_pattern((0, 0), board.value((0, 0)))
        other = wrong_sum_partner(board, target, (0, 0))
        self.step("refused pair drops the choice", lambda: p.press_block(other), limit=10)
        pair = board.pairs(target)[0]

        def erase_and_choose():
            self.press_pair(pair)
            expect_board(p, board.after(pair))
            p.press_block((0, 0))
            self.settle()
        erase_and_choose()
        self.step("choice kept across １つ前", lambda: self.menu("ヘルプ", "１つ前"), limit=10)
        p.press_block((0, 0))  # the choice dropped, for the same move again
        self.settle()
        erase_and_choose()
        self.step("choice kept across 再開", lambda: self.menu("スタート", "再開"), limit=10)
        for level in ("初級", "練習", "初級"):
            self.menu("レベル", level)
            self.settle()
        self.review_board("flat review after 初級 → 練習 → 初級")

    def menu(self, title, item):
        """The pupil opens a menu of the menu bar and presses one of its items, with the
        mouse."""
        self.pupil.press(self.pupil.find(r"^%s$" % title, role="menu item"))
        self.settle(quiet=0.5)
        self.pupil.press(self.pupil.find(r"^%s$" % item))

    def review_board(self, key):
        """Reads the main window line by line in Orca's flat review, from its top line down,
        and judges whether it lists exactly the blocks on the board."""
        p = self.pupil
        self.current = key
        started = time.monotonic()
        # A focus change ends any flat review, so that the review starts afresh.
        p.tab_to(r"^1列目 1段目")
        self.settle(quiet=0.6)
        mark = self.log.mark()
        p.key("Insert+KP_Home")  # the top line
        self.settle(quiet=0.5)
        for _ in range(16):  # the menu bar, the buttons and up to 12 rows of blocks
            p.key("KP_Page_Up")  # the next line
            self.settle(quiet=0.5, limit=3.0)
        said, heard = self.log.since(mark)
        reviewed = {(int(c) - 1, int(r) - 1)
                    for c, r in re.findall(r"(\d+)列目 (\d+)段目", "\n".join(said))}
        shown = set(p.blocks())
        problems = []
        if reviewed - shown:
            problems.append("reviewed blocks not on the board: %s" % sorted(reviewed - shown))
        if shown - reviewed:
            problems.append("blocks on the board that flat review left out: %s" % sorted(
                shown - reviewed))
        if not shown:
            problems.append("no block is on the board")
        self.results.append((key, not problems, problems, said, heard))
        self.durations[key] = time.monotonic() - started
        p.key("KP_Subtract")  # back to the focus
        self.settle(quiet=0.5)

    def press_pair(self, pair, quiet=0.8):
        """Presses the two blocks of `pair`, each once Orca has said what it says of the one
        before."""
        for cell in pair:
            self.pupil.press_block(cell)
            self.settle(quiet=quiet)


def planned_moves(plan, board, target):
    """The moves that clear the board (plan "clearing") or leave it stuck ("sticking"), or an
    error that shows the board, since the check cannot go on without them."""
    import board as planner
    moves = getattr(planner, plan)(board, target)
    if not moves:
        raise RuntimeError("no order of moves %s this board (target %d): %s" % (
            "clears" if plan == "clearing" else "leaves stuck", target, board.columns))
    return moves


def wrong_sum_partner(board, target, first):
    """A block in the column of `first` whose number does not make the target with it."""
    column = first[0]
    for row in range(len(board.columns[column])):
        cell = (column, row)
        if cell != first and board.value(cell) + board.value(first) != target:
            return cell
    raise RuntimeError("every block of column %d makes the target with %s" % (column + 1, first))


def expect_board(pupil, expected):
    """The board shown, which must be the one the rules left."""
    deadline = time.monotonic() + 5
    while True:
        shown = pupil.board()
        if shown.columns == expected.columns or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    if shown.columns != expected.columns:
        raise RuntimeError("the board shown is not the one the move left:\n  shown %s\n"
                           "  expected %s" % (shown.columns, expected.columns))
    return shown


def read_line(stream, seconds):
    import select
    readable, _, _ = select.select([stream], [], [], seconds)
    return stream.readline().strip() if readable else None


def report(check, elapsed):
    failed = known = 0
    for key, passed, problems, said, heard in check.results:
        case = CASES[key]
        if passed:
            status = "PASS" if not case.get("known") else "PASS (was known to fail: %s)" % (
                case["known"])
        elif case.get("known"):
            status, known = "KNOWN FAILURE (%s)" % case["known"], known + 1
        else:
            status, failed = "FAIL", failed + 1
        print("%s: %s  [%s; %.1f s]" % (status, key, case["step"], check.durations.get(key, 0)))
        for problem in problems:
            print("    " + problem)
        for utterance in said:
            print("    Orca: " + utterance.replace("\n", " / "))
        if heard and not passed:
            print("    heard: " + " | ".join(heard))
    print("speech_orca: %d cases, %d pass, %d known to fail, %d fail, %.0f s" % (
        len(check.results), len(check.results) - failed - known, known, failed, elapsed))
    return failed


class RunTooLong(Exception):
    pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("scene")
    parser.add_argument("--keep", help="folder that receives the logs of the run")
    args = parser.parse_args()

    from session import Session, SessionError
    started = time.monotonic()
    work = tempfile.mkdtemp(prefix="pelizo-orca-")
    session = Session(work)

    def too_long(signum, frame):
        raise RunTooLong()
    signal.signal(signal.SIGALRM, too_long)
    signal.signal(signal.SIGTERM, too_long)
    signal.alarm(RUN_LIMIT)
    check = None
    status = 1
    try:
        try:
            session.start()
        except SessionError as error:
            print("FAIL: speech_orca: the private desktop did not start: %s" % error)
            status = 2
            return status
        # pyatspi finds the accessibility bus through the session bus it is imported with.
        os.environ.update(session.env)
        import pyatspi  # noqa: F401
        from pupil import Pupil, PupilError
        from spoken import SpokenLog
        records = os.path.join(work, "records")
        os.makedirs(records)
        game = session.start_program([args.scene, records], env={"QT_QPA_PLATFORM": "xcb"})
        if read_line(game.stdout, 30) != "ready":
            print("FAIL: speech_orca: the game did not start within 30 s")
            return 1
        check = Check(session, SpokenLog(session.orca_log, session.capture_file),
                      Pupil(session.env, game.pid), game)
        try:
            check.run()
        except (PupilError, RuntimeError) as error:
            print("FAIL: speech_orca: at \"%s\": %s" % (getattr(check, "current", "start"),
                                                       error))
            report(check, time.monotonic() - started)
            return 1
        status = 1 if report(check, time.monotonic() - started) else 0
        return status
    except RunTooLong:
        where = getattr(check, "current", "the start") if check else "the start"
        print("FAIL: speech_orca: the check did not finish within %d s (at \"%s\")" % (
            RUN_LIMIT, where))
        if check:
            report(check, time.monotonic() - started)
        return 1
    finally:
        signal.alarm(0)
        session.stop()
        # The logs of the last run stay, a passing one's too, so that what Orca did can be
        # compared between a run that passed and one that did not.
        if args.keep:
            os.makedirs(args.keep, exist_ok=True)
            for name in os.listdir(work):
                path = os.path.join(work, name)
                if os.path.isfile(path):
                    shutil.copy(path, args.keep)
            if status != 0:
                print("speech_orca: the logs of this run are in %s" % args.keep)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
