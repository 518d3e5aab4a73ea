#!/usr/bin/env python3
"""Checks the story tables under content/text for consistency.

    python3 tools/story_check.py [--counts] [content/text]

What it checks (errors make the exit status 1, warnings do not):
  * every table converts to Big5 (code page 950);
  * TEXT_EVENT: the topics her clicks use exist; every flag that a subject or
    a line requires is set somewhere (a line, an answer, a subject code, a
    scene, or the program itself); the story subjects of "蓓米３" and the
    talk subjects of "蓓米４" carry the codes and requirement lists they need;
    no ordinary subject hides behind a special one; the last story subject
    "最後的旗" ends in the question whose answers set "goodend" and "fend";
    the album and photo-story lines are there; the good ending can be reached
    even by a user whose errands never happen;
  * TEXT_MEMORIAL: every scene label, its invitation rows, one three-way
    question with its three answers, pictures and tunes from the shared
    lists, voice references that TEXT_MESSAGE answers with the same text;
  * TEXT_MESSAGE (every part): voice codes well formed and unique, reaction
    and idle names known, categories contiguous, the letter "[26V]" 1..6;
  * TEXT_ALBAM, TEXT_OPENING, TEXT_OPENING_2: sections, pictures, tunes,
    sounds, and the rules of script rows (no ':' in a text, one "%s" at most).
"""
import glob
import os
import re
import sys

from pemitables import fold_width, reaction_index, split_fields

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ---------------------------------------------------------------- shared names
TUNES = {
    '00op.mid', '01asa.mid', '02hiru.mid', '03yugata.mid', '04yoru.mid', '05natu.mid',
    '06fuyu.mid', '07iede.mid', '08otan.mid', '09ohara.mid', '10ochara2.mid',
    '11roman.mid', '12roman2.mid', '13setuna.mid', '14setuna2.mid', '15ocharaoru.mid',
    '16ocharaoru2.mid', '17christ.mid', '18shogatu.mid', '19hard.mid'}
EFFECTS = {'rain.wav', 'doa.wav', 'nock.wav', 'tegami.wav', 'kokan.wav', 'binta.wav'}
PICTURES = ({'iv%02d.bmp' % i for i in range(1, 26)} |
            {'iv261.bmp', 'iv262.bmp', 'iv263.bmp', 'op1.bmp', 'op2.bmp', 'op3.bmp',
             'iv90.bmp', 'iv91.bmp', 'ROOM_0_ASA.bmp', 'ROOM_11.BMP', 'ROOM_3_YUU.bmp',
             'ROOM_4_YORU.bmp', 'ROOM_5_YORU1.bmp', 'ROOM_6_TORU2.bmp', 'ROOM_7_YORU3.bmp',
             'ROOM_8_OUTDOOR.bmp', 'ROOM_9_OPEN.bmp', 'ROOM_9_IEDE.bmp', 'BLACK.BMP',
             'EPISODE.bmp', 'LETTER.BMP', 'LETTER_L.BMP'})

# Flags the program sets by itself.
SYSTEM_FLAGS = {'_job', '_jmsg', 'fend', '_fend', '_bend'}
# Flags whose setting depends on the user's habits (errands need a first start
# of the day after 11:00 on a weekday); the good ending must not need them.
HABIT_FLAGS = {'_job', '_jmsg'}
# Flags the scenes set when they have played (label, and iv1..iv9 for iv01..iv09).
SCENE_FLAGS = ({'iv%02d' % i for i in range(1, 13)} | {'iv%d' % i for i in range(1, 10)} |
               {'iv25', 'iv261', 'iv262', 'iv263'})
MONTH_LABELS = ['iv%02d' % i for i in range(1, 13)] + ['iv25', 'iv261', 'iv262', 'iv263']
PHOTO_LABELS = ['iv%d' % i for i in range(13, 25)]
ALBUM_LABELS = ['op1', 'op2', 'op3', 'iv25', 'iv26'] + ['iv%d' % i for i in range(1, 25)] + ['iv90', 'iv91']
OBJECT_TOPICS = ['海報', '桌上', '布偶', '相簿']
HER_TOPICS = ['蓓米１', '蓓米２', '蓓米３', '蓓米４', '蓓米５', '蓓米６']
VOICE_RE = re.compile(r'^\d\d[TW]\d{3}[a-z]{2}$')

errors = []
warnings = []


def error(msg):
    errors.append(msg)


def warn(msg):
    warnings.append(msg)


def table_files(textdir, name):
    folder = os.path.join(textdir, name)
    if os.path.isdir(folder):
        return sorted(glob.glob(os.path.join(folder, '*.tsv')))
    path = os.path.join(textdir, name + '.tsv')
    return [path] if os.path.exists(path) else []


def read_rows(files):
    rows = []
    for path in files:
        with open(path, encoding='utf-8') as fp:
            for n, line in enumerate(fp, 1):
                line = line.rstrip('\n').rstrip('\r')
                try:
                    line.encode('cp950')
                except UnicodeEncodeError as e:
                    error('%s:%d: "%s" has no Big5 form' % (os.path.relpath(path, ROOT), n, line[e.start:e.end]))
                rows.append((os.path.relpath(path, ROOT), n, line))
    return rows


def fields(line):
    return split_fields(line)


def reaction_ok(name):
    return reaction_index(name) is not None


def flag_list(text):
    return [f for f in text.split(',') if f]


# ---------------------------------------------------------------- TEXT_EVENT
class Node:
    def __init__(self, kind, text, f, where):
        self.kind, self.text, self.where = kind, text, where
        get = lambda i: f[i] if i < len(f) else ''
        self.code, self.mood, self.friend = get(3), get(6), get(7)
        self.req, self.set1, self.set2, self.req2 = get(9), get(10), get(11), get(12)
        self.exp, self.cont = get(13), get(14)
        self.reply = get(5) if kind == 'answer' else ''
        self.children = []

    def required(self):
        return flag_list(self.req) + flag_list(self.req2)

    def sets(self):
        return [f for f in (self.set1, self.set2) if f]


def is_special(name):
    i = name.find('的拖延戰術')
    return i > 0 or name.startswith('ALL') or name.startswith('友好度')


def load_events(textdir):
    files = table_files(textdir, 'TEXT_EVENT')
    if not files:
        error('TEXT_EVENT: missing')
        return []
    topics = []
    for where_file, n, line in read_rows(files):
        f = fields(line)
        get = lambda i: f[i] if i < len(f) else ''
        where = '%s:%d' % (where_file, n)
        if get(0):
            topics.append(Node('topic', get(0), [], where))
        elif get(1):
            if not topics:
                error(where + ': subject before any topic')
                continue
            topics[-1].children.append(Node('subject', get(1), f, where))
        elif get(2):
            if not topics or not topics[-1].children:
                error(where + ': line before any subject')
                continue
            topics[-1].children[-1].children.append(Node('line', get(2), f, where))
        elif get(4) and get(5):
            subj = topics[-1].children[-1] if topics and topics[-1].children else None
            if not subj or not subj.children:
                error(where + ': answer without a line')
                continue
            line_node = subj.children[-1]
            if line_node.kind == 'line':
                prev_answers = 0
            else:
                prev_answers = 0
                for c in reversed(subj.children):
                    if c.kind != 'answer':
                        break
                    prev_answers += 1
            if prev_answers >= 3:
                warn(where + ': fourth answer is ignored')
            subj.children.append(Node('answer', get(4), f, where))
    return topics


def check_events(topics, setters, requirers, counts):
    by_name = {t.text: t for t in topics}
    for name in OBJECT_TOPICS + HER_TOPICS:
        if name not in by_name:
            error('TEXT_EVENT: topic "%s" is missing' % name)
    n_subjects = n_lines = n_answers = 0
    album_lines = set()
    for t in topics:
        seen_special = False
        names = set()
        for s in t.children:
            n_subjects += 1
            if s.text in names:
                warn('%s: subject "%s" appears twice in "%s"' % (s.where, s.text, t.text))
            names.add(s.text)
            special = is_special(s.text)
            if special:
                seen_special = True
            elif seen_special and t.text in OBJECT_TOPICS:
                error('%s: ordinary subject "%s" after a special subject is never reached' % (s.where, s.text))
            if s.code:
                setters.setdefault(s.code, []).append(s.where)
            for flag in s.required():
                requirers.setdefault(flag, []).append(s.where)
            if not [c for c in s.children if c.kind == 'line']:
                error('%s: subject "%s" has no line' % (s.where, s.text))
            for c in s.children:
                if c.kind == 'line':
                    n_lines += 1
                    if c.text.startswith('!'):
                        album_lines.add(c.text)
                        if c.text != '!ALBAM' and not re.fullmatch(r'!iv\d+', c.text):
                            error('%s: unknown command line "%s"' % (c.where, c.text))
                    for flag in c.required():
                        requirers.setdefault(flag, []).append(c.where)
                else:
                    n_answers += 1
                for flag in c.sets():
                    setters.setdefault(flag, []).append(c.where)
                if c.exp and not reaction_ok(c.exp):
                    error('%s: expression "%s" is not in the reaction table' % (c.where, c.exp))
                for cell in (c.mood, c.friend):
                    if cell and not (cell == '惡' or cell.startswith('普') or re.fullmatch(r'[+-]?\d+', cell)):
                        error('%s: effect "%s" is not a number, "普" or "惡"' % (c.where, cell))
                if c.cont and c.cont != '+':
                    warn('%s: continue mark "%s"' % (c.where, c.cont))
                if c.cont == '+' and t.text.startswith('蓓米'):
                    warn('%s: "+" in a topic of hers jumps to the topic\'s first unseen line' % c.where)
                if len(c.text) > 120 or len(c.reply) > 120:
                    warn('%s: text longer than 120 characters' % c.where)

        # special subjects: stalling subjects only help subjects before them
        if t.text in OBJECT_TOPICS:
            ordinary = [s for s in t.children if not is_special(s.text)]
            stalls = {s.text[:-len('的拖延戰術')] for s in t.children if s.text.endswith('的拖延戰術')}
            for s in ordinary:
                req = s.required()
                if req and not any(f in stalls for f in req):
                    warn('%s: "%s" of "%s" waits for %s without stalling lines' % (s.where, s.text, t.text, ','.join(req)))
            if not any(s.text.startswith('ALL') for s in t.children):
                warn('TEXT_EVENT: topic "%s" has no ALL subject' % t.text)
        if t.text in OBJECT_TOPICS + ['蓓米１']:
            moods = [s for s in t.children if '心情' in s.text and '友好' in s.text]
            cases = [('良', '惡'), ('普', '惡'), ('惡', '普'), ('惡', '惡')]
            for fr, md in cases:
                if not any(fr in s.text[s.text.find('友好'):s.text.find('心情')] and md in s.text[s.text.find('心情'):] for s in moods):
                    (error if t.text == '蓓米１' else warn)(
                        'TEXT_EVENT: "%s" has no mood subject for friendship %s and mood %s' % (t.text, fr, md))
    counts['TEXT_EVENT'] = dict(topics=len(topics), subjects=n_subjects, lines=n_lines, answers=n_answers)

    # album and photo stories
    if '!ALBAM' not in album_lines:
        error('TEXT_EVENT: no "!ALBAM" line')
    for lab in PHOTO_LABELS:
        if '!' + lab not in album_lines:
            error('TEXT_EVENT: no "!%s" line' % lab)
    # a photo-story line should set the flag the album looks for
    for t in topics:
        for s in t.children:
            for c in s.children:
                if c.kind == 'line' and re.fullmatch(r'!iv\d+', c.text) and c.text[1:] not in c.sets():
                    warn('%s: "%s" does not set the flag "%s" the album needs' % (c.where, c.text, c.text[1:]))

    # her story
    if '蓓米３' in by_name:
        for s in by_name['蓓米３'].children:
            if not s.code:
                error('%s: story subject "%s" has no code, so it would start again and again' % (s.where, s.text))
            if not s.req:
                error('%s: story subject "%s" has no requirement, so it never starts' % (s.where, s.text))
            if ' ' in s.text:
                error('%s: story subject "%s": a space breaks the saved progress "name n"' % (s.where, s.text))
        last = [s for s in by_name['蓓米３'].children if s.text == '最後的旗']
        if not last:
            error('TEXT_EVENT: "蓓米３" has no subject "最後的旗"')
        else:
            s = last[0]
            if s.code != '_lastflag_' or flag_list(s.req) != ['nftd4']:
                error('%s: "最後的旗" must have the code "_lastflag_" and require "nftd4"' % s.where)
            answers = []
            for c in reversed(s.children):
                if c.kind != 'answer':
                    break
                answers.insert(0, c)
            if len(answers) < 2 or 'goodend' not in answers[0].sets() or 'fend' not in answers[1].sets():
                error('%s: the question of "最後的旗" must set "goodend" (answer 1) and "fend" (answer 2)' % s.where)
    if '蓓米４' in by_name:
        for s in by_name['蓓米４'].children:
            if not s.req:
                error('%s: talk subject "%s" without requirement is never said' % (s.where, s.text))
    for name in ('蓓米５', '蓓米６'):
        if name in by_name and not by_name[name].children:
            error('TEXT_EVENT: "%s" has no subject' % name)
    return by_name


def simulate(topics, memorial_flags, excluded):
    """Flags reachable by playing: a subject of an object topic opens when the
    subjects before it are done and its requirements hold; any other subject
    opens when its requirements hold."""
    have = set(SYSTEM_FLAGS - excluded) | set(SCENE_FLAGS)
    have |= memorial_flags
    have.discard('fend')
    opened = set()
    changed = True
    while changed:
        changed = False
        for t in topics:
            sequential = t.text in OBJECT_TOPICS
            for s in t.children:
                if is_special(s.text):
                    if sequential:
                        break
                    continue
                ok = all(f in have for f in s.required())
                if not ok:
                    if sequential:
                        break
                    continue
                key = (t.text, s.text)
                if key not in opened:
                    opened.add(key)
                    changed = True
                new = set()
                if s.code:
                    new.add(s.code)
                for c in s.children:
                    if c.kind == 'line' and not all(f in have for f in c.required()):
                        continue
                    new |= {f for f in c.sets() if f != 'fend'}
                if not new <= have:
                    have |= new
                    changed = True
    return have, opened


# ---------------------------------------------------------------- TEXT_MESSAGE
def load_messages(textdir):
    files = table_files(textdir, 'TEXT_MESSAGE')
    rows = []
    for where_file, n, line in read_rows(files):
        f = fields(line)
        if len(f) < 6:
            continue
        key = fold(f[0])
        alias, text = f[1], f[5]
        voice = fold(f[6], 10) if len(f) > 6 else ''
        if not key or not (alias or text or voice):
            continue
        rows.append(dict(where='%s:%d' % (where_file, n), key=key, alias=alias, sel=f[3], mood=f[4],
                         text=text, voice=voice, raw_voice=f[6] if len(f) > 6 else '',
                         react=f[7] if len(f) > 7 else '', idle=f[8] if len(f) > 8 else ''))
    return files, rows


def fold(text, n=3):
    return fold_width(text, n)


def check_messages(files, rows, mine, counts):
    seen_voice = {}
    heads = []
    for r in rows:
        if not heads or heads[-1] != r['key']:
            if r['key'] in heads:
                error('%s: category %s is split; the later block is never reached' % (r['where'], r['key']))
            heads.append(r['key'])
        if r['raw_voice']:
            if not VOICE_RE.match(r['raw_voice']):
                (error if r['where'].split(':')[0] in mine else warn)('%s: voice code "%s" is not two digits, T or W, three digits, two small letters' % (r['where'], r['raw_voice']))
            if r['voice'] in seen_voice:
                error('%s: voice code %s already used at %s' % (r['where'], r['voice'], seen_voice[r['voice']]))
            seen_voice[r['voice']] = r['where']
            if r['where'].split(':')[0] in mine and not (80 <= int(r['raw_voice'][:2] or 0) <= 99):
                error('%s: voice code %s outside the prefixes 80-99 of the scenes' % (r['where'], r['raw_voice']))
        for name in (r['react'], r['idle']):
            if name and not reaction_ok(name):
                error('%s: expression "%s" is not in the reaction table' % (r['where'], name))
    for i in range(1, 7):
        if not exact(rows, '26V', str(i)):
            error('TEXT_MESSAGE: the letter [26V] lacks paragraph %d' % i)
    mine_rows = [r for r in rows if r['where'].split(':')[0] in mine]
    counts['TEXT_MESSAGE (scenes part)'] = dict(rows=len(mine_rows), categories=len({r['key'] for r in mine_rows}),
                                                voiced=len([r for r in mine_rows if r['voice']]))


def exact(rows, key, sel):
    # alias of the category head
    head = next((r for r in rows if r['key'] == key), None)
    if head and head['alias']:
        return exact(rows, fold(head['alias']), sel)
    return [r for r in rows if r['key'] == key and r['sel'] == sel]


# ---------------------------------------------------------------- TEXT_MEMORIAL
def check_memorial(textdir, msgrows, setters, counts):
    files = table_files(textdir, 'TEXT_MEMORIAL')
    if not files:
        error('TEXT_MEMORIAL: missing')
        return set()
    sections = {}
    current = None
    nrows = 0
    voiced = 0
    flags = set()
    for where_file, n, line in read_rows(files):
        f = fields(line)
        get = lambda i: f[i] if i < len(f) else ''
        where = '%s:%d' % (where_file, n)
        if not get(0):
            continue
        nrows += 1
        cmd = get(0)
        if cmd == 'lavel':
            current = get(1)
            if current in sections:
                error(where + ': label "%s" twice' % current)
            sections[current] = []
            continue
        if current is None:
            error(where + ': row before any label')
            continue
        sections[current].append((where, f))
        if cmd not in ('msg', 'title', 'yes', 'no', 'bmp', 'bgm', 'BGM', 'txt', 'sel', 'act1', 'act2', 'act3'):
            error(where + ': unknown command "%s"' % cmd)
        if cmd in ('txt', 'sel', 'act1', 'act2', 'act3'):
            for i in (1, 2, 3):
                if ':' in get(i):
                    error(where + ': ":" in a scene text splits the script row')
            if get(1).startswith('[') and not get(4):
                warn(where + ': text starting with "[" is read as a voice reference')
        if cmd == 'bmp' and get(1) not in PICTURES:
            warn(where + ': picture "%s" is not in the shared list' % get(1))
        if cmd.lower() == 'bgm' and get(1) not in TUNES:
            error(where + ': tune "%s" is not one of the twenty' % get(1))
        if cmd in ('yes', 'no') and get(7) and not reaction_ok(get(7)):
            error(where + ': expression "%s" is not in the reaction table' % get(7))
        for cell in (get(5), get(6)):
            if cell and not (cell == '惡' or re.fullmatch(r'[+-]?\d+', cell)):
                error(where + ': effect "%s" is not a number or "惡"' % cell)
        if get(8):
            flags.add(get(8))
            setters.setdefault(get(8), []).append(where)
        ref = get(4)
        if ref:
            m = re.fullmatch(r'\[(\w{3})\]-(\w+)', ref)
            if not m or cmd not in ('txt', 'act1', 'act2', 'act3'):
                error(where + ': voice reference "%s"' % ref)
            else:
                found = exact(msgrows, m.group(1), m.group(2))
                if not found:
                    error(where + ': voice reference %s has no line in TEXT_MESSAGE' % ref)
                else:
                    voiced += 1
                    if found[0]['text'] != get(1):
                        warn(where + ': %s speaks "%s" but shows "%s"' % (ref, found[0]['text'], get(1)))
                    if len(found) > 1:
                        warn(where + ': %s has %d lines; one is picked at random' % (ref, len(found)))
    for lab in MONTH_LABELS + PHOTO_LABELS:
        if lab not in sections:
            error('TEXT_MEMORIAL: no section "%s"' % lab)
            continue
        rows = sections[lab]
        cmds = [f[0] for _, f in rows]
        if 'bmp' not in cmds or not ({'bgm', 'BGM'} & set(cmds)):
            error('TEXT_MEMORIAL: "%s" lacks a picture or a tune' % lab)
        if cmds.count('sel') != 1:
            error('TEXT_MEMORIAL: "%s" should ask one question (%d)' % (lab, cmds.count('sel')))
        for where, f in rows:
            if f[0] == 'sel' and len([x for x in f[1:4] if x]) != 3:
                error(where + ': a question with three answers is expected')
        for a in ('act1', 'act2', 'act3'):
            if a not in cmds:
                error('TEXT_MEMORIAL: "%s" has no "%s"' % (lab, a))
    for lab, rows in sections.items():
        if lab.endswith('@'):
            if lab[:-1] not in sections:
                error('TEXT_MEMORIAL: invitation "%s" without its scene' % lab)
            cmds = [f[0] for _, f in rows]
            if 'title' in cmds:
                i = cmds.index('title')
                if cmds[i + 1:i + 3] != ['yes', 'no']:
                    error('TEXT_MEMORIAL: "%s": "title" must be followed by "yes" and "no"' % lab)
    if nrows > 999:
        error('TEXT_MEMORIAL: %d rows; the player holds 1000' % nrows)
    counts['TEXT_MEMORIAL'] = dict(rows=nrows, scenes=len([l for l in sections if not l.endswith('@')]),
                                   invitations=len([l for l in sections if l.endswith('@')]), voiced=voiced)
    return flags


# ---------------------------------------------------------------- scripts
def script_rows(path):
    out = []
    for where_file, n, line in read_rows([path]):
        parts = [p for p in re.split(r'[\t:]+', line) if p]
        if not parts:
            continue
        if ':' in line:
            error('%s:%d: ":" splits a script row' % (where_file, n))
        out.append(('%s:%d' % (where_file, n), parts))
    return out


def check_album(textdir, counts):
    path = os.path.join(textdir, 'TEXT_ALBAM.tsv')
    if not os.path.exists(path):
        error('TEXT_ALBAM: missing')
        return
    labels = []
    for where, p in script_rows(path):
        cmd = p[0].lower()
        if cmd == 'lavel':
            labels.append(p[1])
        elif cmd == 'bmp' and p[1] not in PICTURES:
            warn(where + ': picture "%s" is not in the shared list' % p[1])
        elif cmd == 'bgm' and p[1] not in TUNES:
            error(where + ': tune "%s" is not one of the twenty' % p[1])
    for lab in ALBUM_LABELS:
        if lab not in labels:
            error('TEXT_ALBAM: no section "%s"' % lab)
    counts['TEXT_ALBAM'] = dict(sections=len(labels))


def check_opening(textdir, name, counts):
    path = os.path.join(textdir, name + '.tsv')
    if not os.path.exists(path):
        error(name + ': missing')
        return
    rows = script_rows(path)
    texts = voiced = 0
    for i, (where, p) in enumerate(rows):
        cmd = p[0].lower()
        arg = p[1] if len(p) > 1 else ''
        if cmd == 'txt':
            texts += 1
            if arg.count('%') != arg.count('%s') or arg.count('%s') > 1:
                error(where + ': a text may hold one "%s" and no other "%"')
            if '%s' in arg and '↓' in arg:
                warn(where + ': "↓" stays as it is in a text with "%s"')
        elif cmd in ('wav', 'wavreq'):
            if arg in EFFECTS:
                continue
            if not re.fullmatch(r'op\d{3}\.wav', arg):
                error(where + ': sound "%s" is neither an effect nor a spoken line opNNN.wav' % arg)
                continue
            voiced += 1
            nxt = next((q for _, q in rows[i + 1:] if q[0].lower() in ('txt', 'wav')), [])
            if not nxt or nxt[0].lower() != 'txt':
                error(where + ': spoken line "%s" is not followed by its text' % arg)
            elif '%s' in nxt[1]:
                error(where + ': spoken line "%s" cannot say the user\'s name' % arg)
        elif cmd == 'bmp':
            if arg not in PICTURES:
                warn(where + ': picture "%s" is not in the shared list' % arg)
        elif cmd in ('mid', 'bgm'):
            if arg not in TUNES:
                error(where + ': tune "%s" is not one of the twenty' % arg)
        else:
            warn(where + ': command "%s" in %s' % (p[0], name))
    counts[name] = dict(rows=len(rows), texts=texts, voiced=voiced)


# ---------------------------------------------------------------- main
def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    textdir = args[0] if args else os.path.join(ROOT, 'content', 'text')
    counts = {}
    setters, requirers = {}, {}

    topics = load_events(textdir)
    by_name = check_events(topics, setters, requirers, counts)
    msgfiles, msgrows = load_messages(textdir)
    mine = {os.path.relpath(p, ROOT) for p in msgfiles if os.path.basename(p).startswith('9')}
    check_messages(msgfiles, msgrows, mine, counts)
    memorial_flags = check_memorial(textdir, msgrows, setters, counts)
    check_album(textdir, counts)
    check_opening(textdir, 'TEXT_OPENING', counts)
    check_opening(textdir, 'TEXT_OPENING_2', counts)

    known = set(setters) | SYSTEM_FLAGS | SCENE_FLAGS
    for flag, where in sorted(requirers.items()):
        if flag not in known:
            error('flag "%s" is required (%s) but never set' % (flag, where[0]))

    have, opened = simulate(topics, memorial_flags, set())
    for t in topics:
        for s in t.children:
            if not is_special(s.text) and (t.text, s.text) not in opened and t.text not in ('蓓米１', '蓓米２', '蓓米５', '蓓米６'):
                error('%s: subject "%s" of "%s" can never open' % (s.where, s.text, t.text))
    if 'goodend' not in have:
        error('the good ending cannot be reached')
    strict, _ = simulate(topics, memorial_flags, HABIT_FLAGS)
    for flag in ('goodend', 'iv15', 'mfkar4', 'iv22', 'nfdn1', 'nftd4'):
        if flag not in strict:
            error('"%s" needs an errand to have happened' % flag)
    if 'mfd1' not in setters:
        error('"mfd1" (she has told about her errands) is never set')

    for w in warnings:
        print('warning: ' + w)
    for e in errors:
        print('error: ' + e)
    if '--counts' in sys.argv or not errors:
        for table, c in counts.items():
            print('%-28s %s' % (table, ', '.join('%s %d' % kv for kv in c.items())))
    print('story check: %d errors, %d warnings' % (len(errors), len(warnings)))
    return 1 if errors else 0


if __name__ == '__main__':
    sys.exit(main())
