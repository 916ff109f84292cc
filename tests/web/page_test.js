// The page in a real browser: headless Chromium, driven by puppeteer-core, on a
// static server of the built page on 127.0.0.1 that this test starts and stops.
// The page's JSON must be what pimol calc --json gives for the same molecule,
// its pictures must stand where their geometry says, bad input must be answered
// with pimol's own message and at once, and nothing may come from elsewhere.
//
//   node page_test.js PAGE_FOLDER PIMOL CHROMIUM MOLECULE_FILES OUTPUT_FOLDER
"use strict";

const assert = require("node:assert/strict");
const { execFileSync, spawnSync } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const [pageFolder, pimol, chromium, moleculeFiles, outputFolder] = process.argv.slice(2);

// Radicals, ions, heteroatoms of every shipped type, degenerate and partly filled shells.
const MOLECULES = [
  ["C=C", "streitwieser", true], ["[CH2]C=C", "streitwieser", true], ["[CH2+]C=C", "streitwieser", false],
  ["C=C[CH2-]", "streitwieser", true], ["c1ccccc1", "streitwieser", true], ["c1ccc2ccccc2c1", "streitwieser", true],
  ["c1ccncc1", "streitwieser", true], ["c1cc[nH]c1", "streitwieser", true], ["c1ccoc1", "streitwieser", true],
  ["O=Cc1ccccc1", "streitwieser", true], ["Clc1ccccc1", "streitwieser", true], ["CB(C)c1ccccc1", "streitwieser", true],
  ["[cH-]1cccc1", "streitwieser", true], ["[cH+]1cccccc1", "streitwieser", true], ["C1=CC=CC=CC=C1", "streitwieser", true],
  ["[CH]1C=CC=CC=C1", "streitwieser", true], ["c1cnoc1", "streitwieser", true], ["N#Cc1ccccc1", "van-catledge", true],
  ["C=CP(=O)(O)O", "van-catledge", false], ["c1ccc2c(c1)ccc1ccccc12", "van-catledge", true],
  // Several pi systems, each on its own: perpendicular ones, and a mixture's fragments.
  ["C=C=C", "streitwieser", true], ["O=C=O", "streitwieser", false], ["c1ccccc1.C=C", "streitwieser", false],
  // With the aromaticity (on RDKit.js's layout, calc's on RDKit's own): a benzenoid, a
  // non-benzenoid, an ion, a heteroaromatic and an open shell without magnetic values.
  ["c1ccc2ccccc2c1", "streitwieser", true, true], ["c1ccc2cccc2cc1", "streitwieser", false, true],
  ["[cH+]1cccccc1", "streitwieser", false, true], ["c1ccncc1", "van-catledge", false, true],
  ["C1=CC=C1", "streitwieser", false, true],
  // Cages, which RDKit.js lays out as a tangle: drawn and computed on their topological places as
  // calc draws and computes them, the susceptibility on the parallel view, the currents left out.
  ["c12c3c4c5c1c1c6c7c2c2c8c3c3c9c4c4c%10c5c5c1c1c6c6c%11c7c2c2c7c8c3c3c8c9c4c4c9c%10c5c5c1c1c6c6c%11c2c2c7c3c3c8c4c4c9c5c1c1c6c2c3c41",
   "streitwieser", false, true],
  ["c12c3c4c5c1c1c6c7c2c2c8c3c3c9c4c4c%10c5c5c1c1c6c6c%11c%12c%13c%14c%15c%16c%17c%14c%14c%18c%13c%11c1c1c5c%10c5c(c%14c%10c%17c%11c%13c%16c%14c%16c%15c%12c%12c%16c(c2c7c%126)c2c8c3c(c%13c%142)c2c9c4c5c%10c%112)c%181",
   "streitwieser", false, true],
  // A methyl on a dihydrofullerene, which neither lays out as a Schlegel diagram: no field's values.
  ["C12(C)C3c4c5c1c1c6c7c2c2c8c3c3c9c4c4c%10c5c5c1c1c6c6c%11c7c2c2c7c8c3c3c8c9c4c4c9c%10c5c5c1c1c6c6c%11c2c2c7c3c3c8c4c4c9c5c1c1c6c2c3c41",
   "streitwieser", false, true],
];

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm" };

function startServer() {
  const server = http.createServer((request, response) => {
    const name = path.normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    const file = path.join(pageFolder, name);
    if (!file.startsWith(path.resolve(pageFolder) + path.sep)) { response.writeHead(403).end(); return; }
    fs.readFile(file, (error, data) => {
      if (error) { response.writeHead(404).end(); return; }
      response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" }).end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// pimol calc's JSON and its standard error for `arguments`, run in `folder`.
function pimolCalc(args, folder = outputFolder) {
  const run = spawnSync(pimol, ["calc", ...args], { cwd: folder, encoding: "utf8" });
  return { json: run.stdout, messages: run.stderr.split("\n").filter((line) => line) };
}

function calcArguments(smiles, parameters, indices, aromaticity = false) {
  return ["--parameters", parameters, ...(indices ? ["--indices"] : []), ...(aromaticity ? ["--aromaticity"] : []),
          "--json", "-", "--html",
          path.join(outputFolder, "calc.html"), smiles];
}

// The values of the magnetic field are computed on the drawing's places, which RDKit.js's JSON
// gives the page to four decimals (some 3e-5 of a bond) and calc has from RDKit's own layout in
// full: an area, as a square of lengths, agrees to some 1e-4 of itself and the susceptibility, a
// square of areas, to 2e-4 (benzene's ring current 1.000015 against 1). Everything else is
// calc's, byte for byte.
const ON_THE_LAYOUT = new Set(["current", "area", "susceptibility"]);

function assertSameUpToTheLayout(shownText, expectedText, smiles) {
  const compare = (shown, expected, where) => {
    if (typeof expected === "number" && ON_THE_LAYOUT.has(where.split(".").pop())) {
      assert.ok(Math.abs(shown - expected) <= 2e-4 * Math.max(1, Math.abs(expected)),
                smiles + ": " + where + " " + shown + ", calc's " + expected);
    } else if (expected !== null && typeof expected === "object") {
      assert.deepEqual(Object.keys(shown), Object.keys(expected), smiles + ": the members of " + where);
      for (const key of Object.keys(expected)) compare(shown[key], expected[key], Array.isArray(expected) ? where : where + "." + key);
    } else {
      assert.deepEqual(shown, expected, smiles + ": " + where);
    }
  };
  compare(JSON.parse(shownText), JSON.parse(expectedText), "document");
}

async function computed(page, count) {
  await page.waitForFunction((n) => Number(document.body.dataset.computed) >= n, { timeout: 10000 }, count);
  return page.evaluate(() => ({
    json: document.getElementById("results-json").textContent,
    messages: [...document.querySelectorAll("#messages p")].map((p) => p.textContent),
  }));
}

async function choose(page, parameters, indices, aromaticity = false) {
  await page.select("#parameters", parameters);
  if ((await page.$eval("#indices", (box) => box.checked)) !== indices) await page.click("#indices");
  if ((await page.$eval("#aromaticity", (box) => box.checked)) !== aromaticity) await page.click("#aromaticity");
}

async function typeAndCompute(page, smiles, count) {
  await page.click("#smiles", { clickCount: 3 });
  await page.keyboard.press("Backspace");
  await page.type("#smiles", smiles);
  await page.click("#compute");
  return computed(page, count);
}

// Drops a file of `bytes` named `name` on the page, as a reader drops one from the desktop.
async function drop(page, name, bytes, count) {
  await page.evaluate((fileName, content) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(content)], fileName));
    document.getElementById("drop-zone").dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true }));
  }, name, [...bytes]);
  return computed(page, count);
}

// The pictures' geometry: the levels in order of energy, one orbital picture a level's
// orbital, each lobe centred where the same atom's lobe is in every other picture (from
// the picture's middle).
async function checkGeometry(page, orbitals) {
  const geometry = await page.evaluate(() => {
    const levels = [...document.querySelectorAll("figure.levels line.level")].map((line) => ({
      orbital: Number(line.dataset.orbital), y: Number(line.getAttribute("y1")) }));
    const pictures = [...document.querySelectorAll("figure.orbital")].map((figure) => {
      // From the picture's middle: a picture widens evenly on both sides to hold its title.
      const middle = Number(figure.querySelector("svg").getAttribute("width").replace("px", "")) / 2;
      const lobes = {};
      for (const lobe of figure.querySelectorAll("ellipse[class^='atom-']"))
        if (Number(lobe.getAttribute("rx")) > 1)
          lobes[lobe.getAttribute("class")] = [Number(lobe.getAttribute("cx")) - middle, Number(lobe.getAttribute("cy"))];
      const box = figure.getBoundingClientRect();
      return { lobes, width: box.width, height: box.height };
    });
    return { levels, pictures, pageWidth: document.documentElement.scrollWidth, viewport: window.innerWidth };
  });
  assert.equal(geometry.levels.length, orbitals, "a level line for each orbital");
  const byOrbital = [...geometry.levels].sort((a, b) => a.orbital - b.orbital);
  for (let k = 1; k < byOrbital.length; ++k)
    assert.ok(byOrbital[k].y <= byOrbital[k - 1].y, "orbital " + byOrbital[k].orbital + " stands no lower than the one before");
  assert.equal(geometry.pictures.length, orbitals, "an orbital picture for each orbital");
  const where = {};
  for (const picture of geometry.pictures) {
    assert.ok(Object.keys(picture.lobes).length > 0, "every orbital has a lobe");
    for (const [atom, [x, y]] of Object.entries(picture.lobes)) {
      where[atom] = where[atom] || [x, y];
      assert.ok(Math.abs(where[atom][0] - x) < 0.5 && Math.abs(where[atom][1] - y) < 0.5,
                atom + " has one place in every picture: " + where[atom] + " and " + [x, y]);
    }
  }
  assert.ok(geometry.pageWidth <= geometry.viewport, "nothing runs past the window's width");
}

async function main() {
  fs.mkdirSync(outputFolder, { recursive: true });
  const server = await startServer();
  const origin = "http://127.0.0.1:" + server.address().port;
  const browser = await puppeteer.launch({ executablePath: chromium, args: ["--no-sandbox", "--headless=new"] });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1200, height: 900 });
    const foreign = [];
    page.on("request", (request) => {
      const url = request.url();
      if (!url.startsWith(origin + "/") && !url.startsWith("data:") && !url.startsWith("blob:")) foreign.push(url);
    });
    const errors = [];
    page.on("pageerror", (error) => errors.push(String(error)));

    const started = Date.now();
    await page.goto(origin + "/index.html");
    await page.waitForSelector("body[data-ready]", { timeout: 20000 });
    const ready = Date.now() - started;

    let count = 0;
    for (const [smiles, parameters, indices, aromaticity = false] of MOLECULES) {
      await choose(page, parameters, indices, aromaticity);
      const shown = await typeAndCompute(page, smiles, ++count);
      const expected = pimolCalc(calcArguments(smiles, parameters, indices, aromaticity));
      if (aromaticity) assertSameUpToTheLayout(shown.json, expected.json, smiles);
      else assert.equal(shown.json, expected.json, "the JSON of " + smiles + " with " + parameters);
      assert.deepEqual(shown.messages, expected.messages, "the messages of " + smiles);
    }

    // Naphthalene: its time, its pictures' geometry, and a screenshot to look at.
    await choose(page, "streitwieser", true);
    const timing = await typeAndCompute(page, "c1ccc2ccccc2c1", ++count);
    assert.ok(timing.json.includes("c1ccc2ccccc2c1"));
    const milliseconds = Number((await page.$eval("#status", (s) => s.textContent)).match(/(\d+) ms/)[1]);
    await checkGeometry(page, 10);
    const screenshot = path.join(outputFolder, "naphthalene.png");
    await page.screenshot({ path: screenshot, fullPage: true });
    const header = fs.readFileSync(screenshot);
    assert.equal(header.readUInt32BE(16), 1200, "the screenshot is the window's width");

    // At the screenshots' 1280 pixels, azulene's pictures with its current map as the page draws
    // them, measured by the suite's overlap script: no text on another or on a stroke, none under
    // 10 px, no bond across another, and no page wider than its window.
    await page.setViewport({ width: 1280, height: 900 });
    await choose(page, "streitwieser", true, true);
    await typeAndCompute(page, "c1ccc2cccc2cc1", ++count);
    const measureOverlaps = async () => {
      await page.evaluate(fs.readFileSync(path.join(__dirname, "..", "pimol", "picture_overlaps.js"), "utf8"));
      const found = await page.evaluate(() => ["measured", "overlaps"].map((id) => {
        const pres = document.querySelectorAll("pre#" + id);
        const last = pres[pres.length - 1];
        for (const pre of pres) pre.remove();
        return last ? last.textContent : "?";
      }));
      assert.match(found[0], /^[1-9][0-9]* pictures,/, "the overlap script measured the pictures");
      return found[1];
    };
    assert.equal(await measureOverlaps(), "", "azulene's pictures at 1280 px");
    // C60 as the page draws it, its Schlegel diagram on its topological places, as calc does.
    await typeAndCompute(page, MOLECULES.find(([smiles]) => smiles.startsWith("c12c3c4c5c1c1c6c7"))[0], ++count);
    assert.equal(await measureOverlaps(), "", "C60's pictures at 1280 px");
    await page.setViewport({ width: 1200, height: 900 });
    await choose(page, "streitwieser", true);

    // Bad input, each answered with pimol's own message at once.
    const bad = [["C1CC(", "an unparsable SMILES"], ["c1ccccc1" + "C".repeat(594), "a molecule of 600 atoms"]];
    for (const [smiles, what] of bad) {
      const before = Date.now();
      const shown = await typeAndCompute(page, smiles, ++count);
      assert.ok(Date.now() - before < 5000, what + " is answered at once");
      assert.deepEqual(shown.messages, pimolCalc(calcArguments(smiles, "streitwieser", true)).messages, what);
    }
    const binary = Buffer.from(Array.from({ length: 4096 }, (_, i) => (i * 7919) % 256));
    fs.writeFileSync(path.join(outputFolder, "binary.mol"), binary);
    const dropped = await drop(page, "binary.mol", binary, ++count);
    const refusal = pimolCalc(["--json", "-", "binary.mol"]).messages[0];
    assert.ok(refusal.startsWith("pimol: binary.mol: not a MOL block"), refusal);
    assert.deepEqual(dropped.messages, ["pimol: binary.mol: not a MOL block"], "a binary file dropped");

    // A MOL file dropped: its coordinates and title, numbered as pimol numbers it.
    const mol = fs.readFileSync(path.join(moleculeFiles, "pyridine.mol"));
    const read = await drop(page, "pyridine.mol", mol, ++count);
    assert.equal(read.json, pimolCalc(["--indices", "--json", "-", "pyridine.mol"], moleculeFiles).json, "a MOL file dropped");

    // A teacher's link: the molecule and options from the address.
    await page.goto(origin + "/index.html?smiles=" + encodeURIComponent("c1ccncc1") + "&parameters=van-catledge&indices=0");
    const linked = await computed(page, 1);
    assert.equal(linked.json, pimolCalc(calcArguments("c1ccncc1", "van-catledge", false)).json, "a linked molecule");

    assert.deepEqual(foreign, [], "every request goes to the page's own folder");
    assert.deepEqual(errors, [], "no script error");
    console.log("page ready in " + ready + " ms; naphthalene computed and drawn in " + milliseconds +
                " ms; screenshot " + screenshot);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
