// Lays out trees with the flexible-box library's own package, as an outside
// peer of the engine's layout. Reads a JSON array of cases on standard input;
// each case is {"tree": node, "width": w, "height": h, "direction": d}, where
// a missing width or height leaves that side open. A node is an object whose
// keys name the package's setters without their "set" prefix ("width" calls
// setWidth); edge and gutter setters take a list of [edge, value] pairs;
// "measure" gives the node a measure function (see below); "children" lists
// its children. Writes one line per case: left, top, width and height of
// every node in pre-order, separated by spaces. Where laying the same tree out
// again, every node marked changed, gives other numbers, the library's answer
// hangs on what it laid out before: the line holds both layouts, the second
// after " | ".

import { readFileSync } from 'node:fs';
import Yoga from 'yoga-layout';

const config = Yoga.Config.create();
config.setPointScaleFactor(1);

const pairSetters = new Set(['Margin', 'Padding', 'Position', 'Border', 'Gap']);

// Text-like content of a natural width: it wraps into lines 10 high within
// the width offered. The engine's side of the test measures the same way.
function wrappedWords(natural) {
  return (width, widthMode, height, heightMode) => {
    const w = widthMode === Yoga.MEASURE_MODE_UNDEFINED ? natural
      : widthMode === Yoga.MEASURE_MODE_EXACTLY ? width
        : Math.min(width, natural);
    const lines = w >= natural ? 1 : Math.ceil(natural / Math.max(w, 1));
    return { width: w, height: 10 * lines };
  };
}

function build(description) {
  const node = Yoga.Node.create(config);
  for (const [key, value] of Object.entries(description)) {
    if (key === 'children') continue;
    if (key === 'measure') {
      node.setMeasureFunc(wrappedWords(value));
      continue;
    }
    const setter = key[0].toUpperCase() + key.slice(1);
    if (pairSetters.has(setter)) {
      for (const [edge, v] of value) node['set' + setter](edge, v);
    } else {
      node['set' + setter](value);
    }
  }
  (description.children || []).forEach((child, i) => node.insertChild(build(child), i));
  return node;
}

function collect(node, out) {
  out.push(node.getComputedLeft(), node.getComputedTop(), node.getComputedWidth(), node.getComputedHeight());
  for (let i = 0; i < node.getChildCount(); ++i) collect(node.getChild(i), out);
}

// Marks a node and all it holds changed, as a style set and set back does.
function touch(node) {
  const type = node.getPositionType();
  node.setPositionType(type === Yoga.POSITION_TYPE_STATIC ? Yoga.POSITION_TYPE_RELATIVE : Yoga.POSITION_TYPE_STATIC);
  node.setPositionType(type);
  for (let i = 0; i < node.getChildCount(); ++i) touch(node.getChild(i));
}

const cases = JSON.parse(readFileSync(0, 'utf8'));
const lines = [];
for (const c of cases) {
  const root = build(c.tree);
  root.calculateLayout(c.width ?? undefined, c.height ?? undefined, c.direction);
  const first = [];
  collect(root, first);
  touch(root);
  root.calculateLayout(c.width ?? undefined, c.height ?? undefined, c.direction);
  const again = [];
  collect(root, again);
  const line = first.join(' ');
  lines.push(again.join(' ') === line ? line : line + ' | ' + again.join(' '));
  root.freeRecursive();
}
process.stdout.write(lines.join('\n') + '\n');
