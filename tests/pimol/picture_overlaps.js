// Run in a page of pictures (added to it by the test): for every picture, every
// text's ink and every stroke (a bond's path, a line, an electron's arrow), in
// the window's pixels, as the browser laid them out. It writes into a pre
// element "overlaps" one line for each text that meets another text or a
// stroke, each text of any picture drawn smaller than MINIMUM_TEXT pixels
// (its font's size as the window shows it), each bond that crosses another
// bond (of atoms other than its own), and a line when the page is wider than the
// window (it would scroll sideways), and into one "measured" how many pictures,
// texts and strokes it looked at (or what failed).
//
// A text's ink: its advance across (getBBox), and from its baseline up and down
// as far as its glyphs reach (the canvas's measure of the same font); its white
// halo is not ink. A stroke counts its width.
(() => {
  const MINIMUM_TEXT = 10;
  const canvas = document.createElement('canvas').getContext('2d');
  const findings = [];
  let pictures = 0, textCount = 0, strokeCount = 0;

  const clientBox = (element, left, top, right, bottom) => {
    const matrix = element.getScreenCTM();
    const corners = [[left, top], [right, top], [left, bottom], [right, bottom]].map(
        ([x, y]) => new DOMPoint(x, y).matrixTransform(matrix));
    return {
      left: Math.min(...corners.map(p => p.x)), right: Math.max(...corners.map(p => p.x)),
      top: Math.min(...corners.map(p => p.y)), bottom: Math.max(...corners.map(p => p.y)),
    };
  };
  const scaleOf = element => { const m = element.getScreenCTM(); return Math.hypot(m.a, m.b); };

  const inkOf = text => {
    const style = getComputedStyle(text);
    canvas.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
    const ink = canvas.measureText(text.textContent);
    const cell = text.getBBox();
    const baseline = text.getStartPositionOfChar(0).y;
    return clientBox(text, cell.x, baseline - ink.actualBoundingBoxAscent, cell.x + cell.width,
                     baseline + ink.actualBoundingBoxDescent);
  };

  // The straight pieces of a path's data ("M x,y L x,y ..." or "M x y L x y"), in the element's own units.
  const pathSegments = path => {
    const segments = [];
    let last = null;
    const words = (path.getAttribute('d') || '').match(/[MLZ]|-?[0-9.]+/g) || [];
    for (let k = 0; k < words.length;) {
      const word = words[k];
      if (word === 'M' || word === 'L' || word === 'Z') { if (word === 'Z') last = null; ++k; if (word === 'M') last = null; continue; }
      const point = [parseFloat(words[k]), parseFloat(words[k + 1])];
      k += 2;
      if (last) segments.push([last, point]);
      last = point;
    }
    return segments;
  };

  const strokesOf = svg => {
    const strokes = [];
    const add = (element, kind, pieces, atoms = []) => {
      const matrix = element.getScreenCTM();
      const width = (parseFloat(getComputedStyle(element).strokeWidth) || 1) * scaleOf(element);
      for (const [from, to] of pieces) {
        const a = new DOMPoint(from[0], from[1]).matrixTransform(matrix), b = new DOMPoint(to[0], to[1]).matrixTransform(matrix);
        strokes.push({from: a, to: b, width, kind, atoms});
      }
    };
    for (const path of svg.querySelectorAll('path')) {
      const cls = path.getAttribute('class') || '';
      if (/^bond-/.test(cls)) add(path, 'bond ' + cls.split(' ')[0], pathSegments(path), cls.match(/atom-[0-9]+/g) || []);
      else if (/electron/.test(cls)) add(path, 'electron', pathSegments(path));
    }
    for (const line of svg.querySelectorAll('line')) {
      const n = name => parseFloat(line.getAttribute(name));
      add(line, 'line ' + (line.getAttribute('class') || ''), [[[n('x1'), n('y1')], [n('x2'), n('y2')]]]);
    }
    return strokes;
  };

  // Whether two bonds that share no atom cross: each one's ends strictly on either side of the other's line.
  const side = (o, a, b) => (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  const bondsCross = (p, q) =>
    p.atoms.length > 0 && q.atoms.length > 0 && !p.atoms.some(atom => q.atoms.includes(atom)) &&
    side(q.from, q.to, p.from) * side(q.from, q.to, p.to) < 0 && side(p.from, p.to, q.from) * side(p.from, p.to, q.to) < 0;

  const meet = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

  // Liang and Barsky's clipping of the stroke to the box grown by half its width.
  const strokeMeets = (stroke, box) => {
    const grow = stroke.width / 2;
    const left = box.left - grow, right = box.right + grow, top = box.top - grow, bottom = box.bottom + grow;
    const dx = stroke.to.x - stroke.from.x, dy = stroke.to.y - stroke.from.y;
    let enter = 0, leave = 1;
    for (const [p, q] of [[-dx, stroke.from.x - left], [dx, right - stroke.from.x], [-dy, stroke.from.y - top], [dy, bottom - stroke.from.y]]) {
      if (p === 0) { if (q < 0) return false; continue; }
      const t = q / p;
      if (p < 0) enter = Math.max(enter, t); else leave = Math.min(leave, t);
      if (enter > leave) return false;
    }
    return true;
  };

  const measure = (svg, index) => {
    const title = svg.querySelector('title');
    const name = `picture ${index + 1} (${title ? title.textContent : (svg.closest('figure') || {className: 'molecule'}).className})`;
    const rect = svg.getBoundingClientRect();
    if (rect.width === 0) return;
    ++pictures;
    const texts = [];
    for (const text of svg.querySelectorAll('text')) {
      if (!text.textContent.trim()) continue;
      const size = parseFloat(getComputedStyle(text).fontSize) * scaleOf(text);
      if (size < MINIMUM_TEXT - 0.05) findings.push(`${name}: "${text.textContent}" is ${size.toFixed(1)} px`);
      texts.push({text: text.textContent, box: inkOf(text)});
    }
    const strokes = strokesOf(svg);
    textCount += texts.length;
    strokeCount += strokes.length;
    for (let i = 0; i < strokes.length; ++i)
      for (let j = i + 1; j < strokes.length; ++j)
        if (bondsCross(strokes[i], strokes[j])) findings.push(`${name}: ${strokes[i].kind} crosses ${strokes[j].kind}`);
    for (let i = 0; i < texts.length; ++i) {
      for (let j = i + 1; j < texts.length; ++j)
        if (meet(texts[i].box, texts[j].box)) findings.push(`${name}: "${texts[i].text}" on "${texts[j].text}"`);
      for (const stroke of strokes)
        if (strokeMeets(stroke, texts[i].box)) findings.push(`${name}: "${texts[i].text}" on ${stroke.kind}`);
    }
  };
  const write = (id, text) => {
    const pre = document.createElement('pre');
    pre.id = id;
    pre.textContent = text;
    document.body.appendChild(pre);
  };
  try {
    document.querySelectorAll('svg').forEach(measure);
    const wide = document.documentElement.scrollWidth;
    if (wide > window.innerWidth) findings.push(`the page is ${wide} px wide in a window of ${window.innerWidth}`);
    write('measured', `${pictures} pictures, ${textCount} texts, ${strokeCount} strokes`);
  } catch (error) {
    write('measured', `failed: ${error}`);
  }
  write('overlaps', findings.join('\n'));
})();
