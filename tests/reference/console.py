# The console record layer as the two programs see it: output records with
# their carriage control, number rendering, the pause and stop texts,
# fixed-column and free-form input, and the two ways a run can fail.
#
# Layouts are Python lists of items:
#   ('lit', text)        literal text
#   ('X', n)             n columns skipped
#   ('/',)               end of record
#   ('I', w, r)          r integer fields of width w
#   ('F', w, d, r)       r fixed-point fields
#   ('E', w, d, r)       r exponent-form fields
#   ('G', r, [items])    a group repeated r times
# Integer values are Python ints, real values are arith.X.

from fractions import Fraction

import arith

CRLF = b'\r\n'
NEW_PAGE = b'\r\n\x0c\x08 \r'
PAUSE_TEXT = b'Pause - Please enter a blank line (to continue) or a DOS command.'
STOP_TEXT = b'Stop - Program terminated.'
RECORD_LIMIT = 132
INT_MIN, INT_MAX = -(1 << 31), (1 << 31) - 1

ERROR_TEXT = {
    6100: 'integer value out of range',
    6101: 'invalid integer',
    6102: 'invalid real',
    6103: 'real value out of range',
    6206: 'real value for integer field',
    6207: 'integer value for real field',
    6501: 'end of input',
}


class RunError(Exception):
    """A run-time error of the console layer."""

    def __init__(self, number, statement):
        Exception.__init__(self, number)
        self.number = number
        self.statement = statement


class OutOfRange(Exception):
    """An input value that lies outside the data model."""

    def __init__(self, name, value, allowed):
        Exception.__init__(self, name)
        self.name = name
        self.value = value
        self.allowed = allowed


class Stopped(Exception):
    pass


class PauseCommand(Exception):
    """The model does not run the command interpreter."""


# ---------------------------------------------------------------------------
# Number rendering

def _decimal_digits(q, k):
    """Round |q| (q != 0) half-up to k significant digits.

    Returns (digits, e) with |q| ~ 0.digits * 10**e; digits is a string of
    length k (or '1' when k == 0 and the value rounds up to one unit)."""
    q = abs(q)
    e = 0
    # 10**(e-1) <= q < 10**e
    while q >= 10 ** e:
        e += 1
    while q < Fraction(10) ** (e - 1):
        e -= 1
    scaled = q * Fraction(10) ** (k - e)
    kept = scaled.numerator // scaled.denominator
    if scaled - kept >= Fraction(1, 2):
        kept += 1
    if kept == 10 ** k:
        e += 1
        digits = '1' + '0' * (k - 1) if k >= 1 else '1'
        return digits, e
    digits = str(kept).rjust(k, '0') if k else ''
    return digits, e


def _magnitude(q):
    """Exponent e of q written as 0.d1d2... * 10**e (q != 0)."""
    q = abs(q)
    e = 0
    while q >= 10 ** e:
        e += 1
    while q < Fraction(10) ** (e - 1):
        e -= 1
    return e


def render_i(value, w):
    text = str(value)
    if len(text) > w:
        return '*' * w
    return text.rjust(w)


def render_f(value, w, d):
    q = value.fraction()
    neg = q < 0
    if q == 0:
        digits, e = '', 0
        kept_zero = True
    else:
        e = _magnitude(q)
        if e < -d:
            digits, kept_zero = '', True
        else:
            k = min(e + d, 7)
            digits, e = _decimal_digits(q, k)
            kept_zero = digits.strip('0') == ''
    if kept_zero:
        neg = False
        intpart = ''
        decimals = '0' * d
    else:
        sig = digits
        if e > 0:
            intpart = (sig[:e]).ljust(e, '0')
            decimals = sig[e:]
        else:
            intpart = ''
            decimals = '0' * (-e) + sig
        decimals = decimals.ljust(d, '0')
        assert len(decimals) == d, (value, w, d)
    if intpart == '' and decimals == '':
        text = '0.'
    else:
        text = intpart + '.' + decimals
    if neg:
        text = '-' + text
    if len(text) > w:
        return '*' * w
    return text.rjust(w)


def render_e(value, w, d):
    q = value.fraction()
    neg = q < 0
    k = min(d, 7)
    if q == 0:
        digits, e = '', 0
        neg = False
    else:
        digits, e = _decimal_digits(q, k)
    digits = digits.ljust(d, '0')
    text = ('-' if neg else '') + '.' + digits + 'E' + ('-' if e < 0 else '+') + '%02d' % abs(e)
    if len(text) > w:
        return '*' * w
    return text.rjust(w)


# ---------------------------------------------------------------------------
# The console

class _StatementEnd(Exception):
    pass


def _reversion_point(layout):
    point = 0
    for n, item in enumerate(layout):
        if item[0] == 'G':
            point = n
    return point


class Console:
    def __init__(self, data, terminal):
        self.out = bytearray()
        self.err = bytearray()
        self.line_open = False
        self.terminal = terminal
        self._lines = self._split(data)
        self._next = 0

    @staticmethod
    def _split(data):
        parts = data.split(b'\n')
        lines = []
        for n, part in enumerate(parts):
            last = n == len(parts) - 1
            if last:
                if part == b'':
                    break
            elif part.endswith(b'\r'):
                part = part[:-1]
            lines.append(part.decode('latin-1'))
        return lines

    # -- input lines ----------------------------------------------------
    def _take_line(self):
        """The next typed line, or None at the end of input."""
        if self._next >= len(self._lines):
            return None
        line = self._lines[self._next]
        self._next += 1
        return line

    def _record(self):
        """The next typed line cut to a record; text past the record is
        warned of on the error stream."""
        line = self._take_line()
        if line is None:
            raise RunError(6501, 'READ')
        if line[RECORD_LIMIT:].strip(' \t') != '':
            self.err += ('warning: input line %d is longer than a record; '
                         'columns %d to %d are not read\n'
                         % (self._next, RECORD_LIMIT + 1, len(line))).encode()
        return line[:RECORD_LIMIT]

    def _begin_read(self):
        if self.terminal and self.line_open:
            self.out += CRLF
            self.line_open = False

    # -- output records -------------------------------------------------
    def _end_record(self, cols):
        c = cols.get(1, ' ')
        if c == '1':
            self.out += NEW_PAGE
        elif c == '+':
            self.out += b'\r'
        elif c == '0':
            self.out += CRLF * (2 if self.line_open else 1)
        elif self.line_open:
            self.out += CRLF
        last = max(cols) if cols else 0
        text = ''.join(cols.get(n, ' ') for n in range(2, last + 1))
        self.out += text.encode('latin-1')
        self.line_open = True

    def write(self, layout, values=()):
        values = list(values)
        state = {'cols': {}, 'col': 1, 'next': 0}

        def put(text):
            for ch in text:
                state['cols'][state['col']] = ch
                state['col'] += 1

        def new_record():
            self._end_record(state['cols'])
            state['cols'] = {}
            state['col'] = 1

        def field(kind, w, d):
            if state['next'] >= len(values):
                raise _StatementEnd()
            v = values[state['next']]
            state['next'] += 1
            if kind == 'I':
                if not isinstance(v, int):
                    raise RunError(6206, 'WRITE')
                put(render_i(v, w))
            else:
                if not isinstance(v, arith.X):
                    raise RunError(6207, 'WRITE')
                put(render_f(v, w, d) if kind == 'F' else render_e(v, w, d))

        def walk(items):
            for item in items:
                tag = item[0]
                if tag == 'lit':
                    put(item[1])
                elif tag == 'X':
                    state['col'] += item[1]
                elif tag == '/':
                    new_record()
                elif tag == 'I':
                    for _ in range(item[2]):
                        field('I', item[1], 0)
                elif tag in ('F', 'E'):
                    for _ in range(item[3]):
                        field(tag, item[1], item[2])
                elif tag == 'G':
                    for _ in range(item[1]):
                        walk(item[2])
                else:
                    raise ValueError(item)

        start = 0
        revert = _reversion_point(layout)
        try:
            while True:
                walk(layout[start:])
                if state['next'] >= len(values):
                    break
                new_record()
                start = revert
        except _StatementEnd:
            pass
        self._end_record(state['cols'])

    # -- run control ----------------------------------------------------
    def pause(self):
        if self.line_open:
            self.out += CRLF
        self.out += PAUSE_TEXT + CRLF
        line = self._take_line()
        if line is None:
            return
        if line.rstrip(' \t') != '':
            raise PauseCommand(line)

    def stop(self):
        if self.line_open:
            self.out += CRLF
        self.out += STOP_TEXT + CRLF
        raise Stopped()

    def close(self):
        if self.line_open:
            self.out += CRLF

    def report_error(self, exc):
        if isinstance(exc, RunError):
            self.err += ('\nrun-time error F%d: %s(CON)\n- %s\n'
                         % (exc.number, exc.statement, ERROR_TEXT[exc.number])).encode()
        else:
            self.err += ('\ninput out of range: %s = %d (allowed: %s)\n'
                         % (exc.name, exc.value, exc.allowed)).encode()
        self.close()

    # -- fixed-column input ---------------------------------------------
    def read_fixed(self, layout, kinds):
        """Read destinations of the given kinds ('I' or 'F'); the decimals
        of a real field come from its layout item."""
        self._begin_read()
        if not kinds:
            self._record()
            return []
        values = []
        st = {'rec': None, 'col': 0}

        def field(kind, w, d):
            if len(values) >= len(kinds):
                raise _StatementEnd()
            if st['rec'] is None:
                st['rec'] = self._record()
            rec = st['rec']
            taken = []
            zero_skipped = False
            n = 0
            while n < w:
                if st['col'] >= len(rec):
                    break
                ch = rec[st['col']]
                if ch == ',':
                    st['col'] += 1
                    break
                st['col'] += 1
                n += 1
                if ch in ' \t':
                    continue
                if ch == '0' and not taken:
                    zero_skipped = True
                    continue
                # one skipped zero stays before anything but a sign, so
                # that 0E5 keeps its mantissa
                if zero_skipped and not taken and ch not in '+-':
                    taken.append('0')
                taken.append(ch)
            text = ''.join(taken)
            if kind == 'I':
                values.append(_fixed_integer(text))
            else:
                values.append(_fixed_real(text, d))

        def walk(items):
            for item in items:
                tag = item[0]
                if tag == 'X':
                    st['col'] += item[1]
                elif tag == '/':
                    st['rec'] = None
                    st['col'] = 0
                elif tag == 'I':
                    for _ in range(item[2]):
                        field('I', item[1], 0)
                elif tag == 'F':
                    for _ in range(item[3]):
                        field('F', item[1], item[2])
                elif tag == 'G':
                    for _ in range(item[1]):
                        walk(item[2])
                else:
                    raise ValueError(item)

        start = 0
        revert = _reversion_point(layout)
        try:
            while True:
                walk(layout[start:])
                if len(values) >= len(kinds):
                    break
                st['rec'] = None
                st['col'] = 0
                start = revert
        except _StatementEnd:
            pass
        return values

    # -- free-form input ------------------------------------------------
    def read_free(self, kinds, current):
        """Read destinations of the given kinds ('I' or 'F') in free form;
        `current` holds the values that null items keep."""
        self._begin_read()
        values = list(current)
        if not kinds:
            self._record()
            return values
        st = {'line': self._record(), 'pos': 0}

        def skip_blanks():
            while True:
                line = st['line']
                while st['pos'] < len(line) and line[st['pos']] in ' \t':
                    st['pos'] += 1
                if st['pos'] < len(line):
                    return
                st['line'] = self._record()
                st['pos'] = 0

        i = 0
        while i < len(kinds):
            skip_blanks()
            line = st['line']
            ch = line[st['pos']]
            if ch == ',':
                st['pos'] += 1
                i += 1
                continue
            if ch == '/':
                break
            begin = st['pos']
            while st['pos'] < len(line) and line[st['pos']] not in ' \t,/':
                st['pos'] += 1
            token = line[begin:st['pos']]
            # the separator after the token: blanks and at most one comma
            while st['pos'] < len(line) and line[st['pos']] in ' \t':
                st['pos'] += 1
            if st['pos'] < len(line) and line[st['pos']] == ',':
                st['pos'] += 1
            star = token.find('*')
            if star > 0 and token[:star].isdigit() and int(token[:star]) > 0:
                count = int(token[:star])
                item = token[star + 1:]
                for _ in range(count):
                    if i >= len(kinds):
                        break
                    if item != '':
                        values[i] = _free_value(item, kinds[i])
                    i += 1
            else:
                values[i] = _free_value(token, kinds[i])
                i += 1
        return values


def _is_digits(text):
    return text != '' and all('0' <= ch <= '9' for ch in text)


def _integer(text, empty_ok):
    body = text[1:] if text[:1] in ('+', '-') else text
    if body == '':
        if empty_ok:
            return 0
        raise RunError(6101, 'READ')
    if not _is_digits(body):
        raise RunError(6101, 'READ')
    value = int(body)
    if text[:1] == '-':
        value = -value
    if not INT_MIN <= value <= INT_MAX:
        raise RunError(6100, 'READ')
    return value


def _fixed_integer(text):
    return _integer(text, True)


def _split_real(text):
    """(sign, whole digits, fraction digits or None, exponent or None)."""
    sign = 1
    body = text
    if body[:1] in ('+', '-'):
        sign = -1 if body[0] == '-' else 1
        body = body[1:]
    exponent = None
    for n, ch in enumerate(body):
        if ch in 'EeDd':
            exp_text = body[n + 1:]
            body = body[:n]
            digits = exp_text[1:] if exp_text[:1] in ('+', '-') else exp_text
            if not _is_digits(digits):
                raise RunError(6102, 'READ')
            exponent = int(digits) * (-1 if exp_text[:1] == '-' else 1)
            break
    if body.count('.') > 1:
        raise RunError(6102, 'READ')
    if '.' in body:
        whole, frac = body.split('.')
    else:
        whole, frac = body, None
    for part in (whole, frac or ''):
        if part and not _is_digits(part):
            raise RunError(6102, 'READ')
    return sign, whole, frac, exponent


def _to_single(q):
    try:
        return arith.f32_of_fraction(q)
    except arith.Overflow:
        raise RunError(6103, 'READ')


def _fixed_real(text, d):
    sign, whole, frac, exponent = _split_real(text)
    if whole == '' and not frac:
        if exponent is not None:
            raise RunError(6102, 'READ')
        return arith.X(0, 0)
    if frac is None:
        q = Fraction(int(whole), 10 ** d)
    else:
        q = Fraction(int((whole or '0') + frac), 10 ** len(frac))
    if exponent is not None:
        q *= Fraction(10) ** exponent
    return _to_single(sign * q)


def _free_value(token, kind):
    if kind == 'I':
        return _integer(token, False)
    sign, whole, frac, exponent = _split_real(token)
    if whole == '' and not frac:
        raise RunError(6102, 'READ')
    q = Fraction(int((whole or '0') + (frac or '')), 10 ** len(frac or ''))
    if exponent is not None:
        q *= Fraction(10) ** exponent
    return _to_single(sign * q)
