/*
 * Draws the timeline in the browser from two JSON elements, report-items and report-run, using an
 * inline style sheet and script held as raw strings. The script reads each item by position, so
 * its indexes must follow the array built in ReportPageWriter::item(). Rows of group "ltv" become
 * step curves; the others are gathered into lanes by group and name. A group absent from its
 * groups list sorts first, and a kind without a colour is grey. Times are scaled to the width: at
 * 1200 pixels and 60 s, 30 s falls at 230 + 950 / 2 = 705, with grid lines every 5 s.
 */
#include "app/report/ReportAssets.h"

namespace app {

// The sheet is copied unescaped into the page's style element, so it must not contain that
// element's closing tag, nor the delimiter that ends this literal. Its selectors rely on ids and
// class names written by ReportPageWriter and by the script, such as td.n for number cells; rename
// them together. The legend squares take their colour from --c, which the script sets on each
// entry. The 11px timeline text goes with the script's 22-pixel rows and its estimate of about 7
// pixels a letter. The page's content policy blocks outside fonts and images, so the sheet uses
// none.
const char* const ReportAssets::kStyle = R"css(
body { font: 14px/1.4 system-ui, sans-serif; margin: 20px; color: #1d2330; background: #fff; }
h1 { font-size: 20px; margin: 0 0 4px; }
h2 { font-size: 16px; margin: 24px 0 8px; }
.meta { color: #555; margin: 0 0 12px; }
#timeline svg { display: block; border: 1px solid #d6dae2; background: #fbfcfe; }
#timeline text { font: 11px system-ui, sans-serif; fill: #1d2330; }
#timeline .axis text { fill: #666; }
#timeline .grid { stroke: #e3e6ec; }
#timeline .lanebg { fill: #f2f4f8; }
.legend { display: flex; flex-wrap: wrap; gap: 4px 14px; margin: 8px 0; font-size: 12px; }
.legend span::before { content: ""; display: inline-block; width: 10px; height: 10px;
  margin-right: 4px; vertical-align: -1px; background: var(--c); }
table { border-collapse: collapse; margin: 4px 0 12px; font-size: 13px; }
th, td { border: 1px solid #d6dae2; padding: 3px 8px; text-align: left; white-space: nowrap; }
/* A long name wraps, so the counts and money beside it stay in the window. */
td:first-child { white-space: normal; overflow-wrap: anywhere; min-width: 8em; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
th { background: #eef1f6; white-space: normal; }
.note { color: #555; font-size: 12px; max-width: 900px; }
#timeline-status { color: #555; font-size: 12px; }
)css";

// Builds every node with createElementNS and textContent: no trace text is ever parsed as markup.
const char* const ReportAssets::kScript = R"js(
(function () {
  'use strict';
  var items = JSON.parse(document.getElementById('report-items').textContent);
  var run = JSON.parse(document.getElementById('report-run').textContent);
  var host = document.getElementById('timeline-chart');
  var NS = 'http://www.w3.org/2000/svg';
  var groups = ['scene', 'focus', 'online', 'ad', 'answer', 'event', 'log'];
  var colours = {
    scene: '#8fb3e8', loadStarted: '#3b6fc4', quit: '#000000',
    background: '#9aa3b2', adOnScreen: '#f0a030', offline: '#d9534f',
    onScreen: '#f6c77a', load: '#7a7a7a', request: '#4a90d9', show: '#e07b00',
    paid: '#2e9e4f', userClose: '#6b3fa0', click: '#c2185b', userClick: '#c2185b',
    userReward: '#00897b', bannerClick: '#c2185b', failedToShow: '#d32f2f', destroy: '#444444',
    createView: '#90a4ae', createBannerView: '#90a4ae', showView: '#e07b00',
    showBanner: '#e07b00', hideView: '#b0bec5', hideBanner: '#b0bec5', hide: '#b0bec5',
    destroyView: '#444444', viewOnScreen: '#f0a030',
    loaded: '#2e9e4f', loadFailed: '#d32f2f', firebase: '#f57c00', bytebrew: '#5e35b1',
    appsflyer: '#00838f', warning: '#f9a825', error: '#d32f2f',
    ltv: '#2e7d32', paidTotal: '#1565c0'
  };
  function colour(kind) { return colours[kind] || '#555555'; }
  function el(name, attrs, parent) {
    var node = document.createElementNS(NS, name);
    for (var key in attrs) node.setAttribute(key, attrs[key]);
    if (parent) parent.appendChild(node);
    return node;
  }
  function tip(node, text) { el('title', {}, node).textContent = text; }

  var lanes = [], laneOf = {}, plots = [], plotOf = {};
  items.forEach(function (it) {
    var g = it[0], lane = it[1];
    if (g === 'ltv') {
      if (!(lane in plotOf)) { plotOf[lane] = plots.length; plots.push({ name: lane, points: [] }); }
      plots[plotOf[lane]].points.push(it);
      return;
    }
    var key = g + '\u0000' + lane;
    if (!(key in laneOf)) { laneOf[key] = lanes.length; lanes.push({ group: g, name: lane, marks: [] }); }
    lanes[laneOf[key]].marks.push(it);
  });
  lanes.sort(function (a, b) {
    var ga = groups.indexOf(a.group), gb = groups.indexOf(b.group);
    if (ga !== gb) return ga - gb;
    return a.group === 'ad' || a.group === 'event' ? (a.name < b.name ? -1 : a.name > b.name ? 1 : 0) : 0;
  });

  var end = Math.max(run.end, 0.001);
  var left = 230, right = 20, top = 28, row = 22, plotHeight = plots.length ? 140 : 0;
  var width = Math.max(host.clientWidth || 1200, 700);
  var inner = width - left - right;
  var height = top + lanes.length * row + (plotHeight ? plotHeight + 30 : 0) + 10;
  function x(t) { return left + inner * Math.min(Math.max(t, 0), end) / end; }

  var svg = el('svg', { width: width, height: height, viewBox: '0 0 ' + width + ' ' + height,
                        id: 'timeline-svg', role: 'img' });
  tip(svg, 'Timeline of the run, 0 to ' + end + ' s');
  var step = [0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 1800, 3600, 7200, 14400]
    .find(function (s) { return end / s <= 12; }) || 21600;
  var axis = el('g', { 'class': 'axis' }, svg);
  for (var t = 0; t <= end + 1e-9; t += step) {
    el('line', { x1: x(t), x2: x(t), y1: top - 6, y2: height - 10, 'class': 'grid' }, axis);
    el('text', { x: x(t), y: top - 10, 'text-anchor': 'middle' }, axis).textContent =
      (Math.round(t * 100) / 100) + ' s';
  }

  var drawn = 0;
  lanes.forEach(function (lane, i) {
    var y = top + i * row;
    var g = el('g', { 'class': 'lane', 'data-lane': lane.name }, svg);
    if (i % 2 === 0) el('rect', { x: 0, y: y, width: width, height: row, 'class': 'lanebg' }, g);
    el('text', { x: 6, y: y + 15 }, g).textContent = lane.name;
    if (lane.group === 'online') {
      tip(el('rect', { x: left, y: y + 9, width: inner, height: 4, fill: '#7cc47f' }, g), 'online');
    }
    // Wide spans under thin ones, moments on top; moments that fall on one pixel share a mark
    // whose hover lists them all, so nothing hides what happened at one time.
    function rank(m) { return m[4] === null ? 2 : (m[2] === 'adOnScreen' || m[2] === 'onScreen') ? 1 : 0; }
    var moments = [], atPixel = {};
    lane.marks.map(function (m, k) { return [rank(m), k, m]; })
      .sort(function (a, b) { return a[0] - b[0] || a[1] - b[1]; })
      .map(function (e) { return e[2]; })
      .forEach(function (m) {
      var kind = m[2], t0 = m[3], t1 = m[4], label = m[5] + ' (' + t0 + ' s' +
        (t1 === null ? '' : ' to ' + t1 + ' s') + ')';
      if (t1 === null) {
        var px = Math.round(x(t0));
        if (!atPixel[px]) { atPixel[px] = []; moments.push(px); }
        atPixel[px].push([kind, label]);
        return;
      }
      var thin = kind === 'adOnScreen' || kind === 'onScreen';
      var node = el('rect', { x: x(t0), y: y + (thin ? 5 : 3), width: Math.max(x(t1) - x(t0), 1.5),
                              height: thin ? row - 10 : row - 6, fill: colour(kind),
                              'fill-opacity': kind === 'scene' ? 0.8 : 0.75, rx: 2,
                              'class': 'mark span', 'data-kind': kind }, g);
      if (kind === 'scene' && x(t1) - x(t0) > 40) {
        // Cut to the span (about 7 px a letter), so it never runs under the next scene's name.
        var fits = Math.floor((x(t1) - x(t0) - 8) / 7), text = m[5];
        var name = el('text', { x: x(t0) + 4, y: y + 15, 'pointer-events': 'none' }, g);
        name.textContent = text.length > fits ? text.slice(0, Math.max(fits - 1, 1)) + '\u2026' : text;
      }
      tip(node, label);
      drawn++;
    });
    moments.forEach(function (px) {
      var here = atPixel[px], many = here.length > 1;
      var node = el('rect', { x: px - 2, y: y + 4, width: 4, height: row - 8, fill: colour(here[0][0]),
                              stroke: many ? '#1b1f27' : 'none', 'stroke-width': 1,
                              'class': 'mark', 'data-kind': here[0][0], 'data-count': here.length }, g);
      tip(node, (many ? here.length + ' at this moment:\n' : '') +
          here.map(function (h) { return h[1]; }).join('\n'));
      drawn += here.length;
    });
  });

  if (plotHeight) {
    var py = top + lanes.length * row + 20;
    var max = 0;
    plots.forEach(function (p) { p.points.forEach(function (it) { max = Math.max(max, it[6]); }); });
    max = max > 0 ? max : 1;
    var pg = el('g', { 'class': 'plot' }, svg);
    el('rect', { x: left, y: py, width: inner, height: plotHeight, fill: '#ffffff', stroke: '#d6dae2' }, pg);
    el('text', { x: 6, y: py + 14 }, pg).textContent = 'Lifetime value';
    el('text', { x: left - 6, y: py + 10, 'text-anchor': 'end' }, pg).textContent = String(+max.toPrecision(4));
    el('text', { x: left - 6, y: py + plotHeight, 'text-anchor': 'end' }, pg).textContent = '0';
    function yv(v) { return py + plotHeight - plotHeight * v / max; }
    // The paid total on top: it often runs right along the lifetime value's line.
    plots.slice().sort(function (a, b) {
      return (a.points[0][2] === 'paidTotal') - (b.points[0][2] === 'paidTotal');
    }).forEach(function (p, k) {
      var kind = p.points[0][2], c = colour(kind);
      var d = 'M' + x(0) + ' ' + yv(0), last = 0;
      p.points.forEach(function (it) {
        d += ' L' + x(it[3]) + ' ' + yv(last) + ' L' + x(it[3]) + ' ' + yv(it[6]);
        last = it[6];
      });
      d += ' L' + x(end) + ' ' + yv(last);
      el('path', { d: d, fill: 'none', stroke: c, 'stroke-width': 2,
                   'stroke-dasharray': kind === 'paidTotal' ? '5 3' : 'none' }, pg);
      p.points.forEach(function (it) {
        tip(el('circle', { cx: x(it[3]), cy: yv(it[6]), r: 3, fill: c, 'class': 'mark',
                           'data-kind': kind }, pg), it[5] + ' (' + it[3] + ' s)');
        drawn++;
      });
      el('text', { x: 6, y: py + 34 + 16 * k, fill: c }, pg).textContent = p.name;
    });
  }

  host.textContent = '';
  host.appendChild(svg);
  var legend = document.getElementById('timeline-legend');
  var used = {};
  items.forEach(function (it) { used[it[2]] = true; });
  Object.keys(used).sort().forEach(function (kind) {
    var s = document.createElement('span');
    s.style.setProperty('--c', colour(kind));
    s.textContent = kind;
    legend.appendChild(s);
  });
  var status = document.getElementById('timeline-status');
  status.setAttribute('data-drawn', String(drawn));
  status.setAttribute('data-lanes', String(lanes.length + plots.length));
  status.textContent = 'Drawn: ' + drawn + ' marks on ' + (lanes.length + plots.length) +
    ' rows. Hover a mark for what happened.';
})();
)js";

}  // namespace app
