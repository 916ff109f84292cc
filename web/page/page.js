// The page's script: it reads the molecule with RDKit.js, hands RDKit.js's JSON
// of it to pimol's engine (WebAssembly), and shows what the engine gives back:
// calc's page, its JSON and its messages. It computes nothing itself; the
// engine draws through pimolDrawMolecule below, which is RDKit.js's drawing.
"use strict";

let rdkit = null;
let engine = null;

// RDKit.js's drawing of a CXSMILES the engine writes, with its drawing options;
// "" when RDKit.js cannot read it.
globalThis.pimolDrawMolecule = (cxsmiles, details) => {
  const molecule = rdkit.get_mol(cxsmiles, JSON.stringify({ removeHs: false }));
  if (!molecule) return "";
  try {
    return molecule.get_svg_with_highlights(details);
  } finally {
    molecule.delete();
  }
};

const element = (id) => document.getElementById(id);

// RDKit.js's JSON of the molecule, laid out in 2D unless it has 2D coordinates
// of its own or is too large to draw, and for a MOL file its SMILES (which
// names the file's molecule in the results, as pimol writes RDKit's); "" when
// RDKit.js cannot read it. A SMILES typed names itself: RDKit.js's canonical
// SMILES of a long chain would overflow the browser's stack.
// RDKit's SMILES of a molecule with its explicit hydrogens taken off, as pimol
// writes it for a MOL file.
function smilesWithoutHydrogens(molecule) {
  const bare = rdkit.get_mol(molecule.remove_hs());
  try {
    return bare ? bare.get_smiles() : "";
  } finally {
    bare?.delete();
  }
}

function rdkitReading(text, withSmiles) {
  const molecule = rdkit.get_mol(text);
  if (!molecule) return { rdkitJson: "", rdkitSmiles: "" };
  try {
    if (!molecule.has_coords() && molecule.get_num_atoms() <= engine.maxDrawnAtoms) molecule.set_new_coords();
    return { rdkitJson: molecule.get_json(), rdkitSmiles: withSmiles ? smilesWithoutHydrogens(molecule) : "" };
  } finally {
    molecule.delete();
  }
}

function options() {
  return { parameters: element("parameters").value, indices: element("indices").checked,
           aromaticity: element("aromaticity").checked, pictures: true };
}

function showMessages(lines) {
  const box = element("messages");
  box.replaceChildren(...lines.map((line) => {
    const p = document.createElement("p");
    p.textContent = line;
    if (line.includes(": warning: ")) p.className = "warning";
    return p;
  }));
}

// calc's page, less its head: its style and its body go into this page.
function showResults(html) {
  const results = element("results");
  if (!html) { results.replaceChildren(); return; }
  const page = new DOMParser().parseFromString(html, "text/html");
  const style = document.createElement("style");
  style.textContent = [...page.querySelectorAll("style")].map((s) => s.textContent).join("\n");
  results.replaceChildren(style, ...page.body.childNodes);
}

let downloadUrl = null;
function showJson(json) {
  element("json-section").hidden = !json;
  element("results-json").textContent = json;
  if (downloadUrl) URL.revokeObjectURL(downloadUrl);
  downloadUrl = json ? URL.createObjectURL(new Blob([json], { type: "application/json" })) : null;
  element("download-json").href = downloadUrl || "#";
}

function show(answer, started) {
  showMessages(answer.messages);
  showResults(answer.html);
  showJson(answer.json);
  const milliseconds = Math.round(performance.now() - started);
  element("status").textContent = answer.html ? "Computed in " + milliseconds + " ms." : "Nothing to show.";
  document.body.dataset.computed = String((Number(document.body.dataset.computed) || 0) + 1);
}

function computeSmiles(smiles) {
  const started = performance.now();
  const answer = engine.compute({ molFile: false, given: smiles, text: "", ...rdkitReading(smiles, false), ...options() });
  show(answer, started);
  const address = new URL(location.href);
  address.search = new URLSearchParams({ smiles, parameters: element("parameters").value,
                                         indices: element("indices").checked ? "1" : "0",
                                         aromaticity: element("aromaticity").checked ? "1" : "0" }).toString();
  history.replaceState(null, "", address);
}

function computeMolFile(name, bytes) {
  const started = performance.now();
  const text = new TextDecoder("utf-8").decode(bytes);
  const answer = engine.compute({ molFile: true, given: name, text: bytes, ...rdkitReading(text, true), ...options() });
  show(answer, started);
}

function readFile(file) {
  file.arrayBuffer().then((buffer) => computeMolFile(file.name, new Uint8Array(buffer)));
}

// A click on a level shows its orbital's picture.
function chooseOrbital(event) {
  const level = event.target.closest("[data-orbital]");
  if (!level) return;
  const article = level.closest("article.compound");
  const figures = article ? article.querySelectorAll(".orbitals figure.orbital") : [];
  const figure = figures[Number(level.dataset.orbital) - 1];
  if (!figure) return;
  article.querySelectorAll("figure.chosen").forEach((chosen) => chosen.classList.remove("chosen"));
  figure.classList.add("chosen");
  figure.scrollIntoView({ block: "nearest" });
}

function wire() {
  const select = element("parameters");
  const sets = engine.parameterSets();
  for (let i = 0; i < sets.length; ++i) select.add(new Option(sets[i], sets[i]));
  const asked = new URLSearchParams(location.search);
  if (asked.has("parameters")) select.value = asked.get("parameters");
  if (asked.has("indices")) element("indices").checked = asked.get("indices") !== "0";
  if (asked.has("aromaticity")) element("aromaticity").checked = asked.get("aromaticity") !== "0";
  element("molecule-form").addEventListener("submit", (event) => {
    event.preventDefault();
    computeSmiles(element("smiles").value.trim());
  });
  element("mol-file").addEventListener("change", (event) => {
    if (event.target.files.length) readFile(event.target.files[0]);
  });
  const zone = element("drop-zone");
  zone.addEventListener("dragover", (event) => { event.preventDefault(); zone.classList.add("over"); });
  zone.addEventListener("dragleave", () => zone.classList.remove("over"));
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    zone.classList.remove("over");
    if (event.dataTransfer.files.length) readFile(event.dataTransfer.files[0]);
  });
  element("results").addEventListener("click", chooseOrbital);
  element("compute").disabled = false;
  element("status").textContent = "Ready.";
  document.body.dataset.ready = "true";
  if (asked.has("smiles")) {
    element("smiles").value = asked.get("smiles");
    computeSmiles(asked.get("smiles"));
  }
}

Promise.all([initRDKitModule(), createPimolEngine()]).then(([loadedRdkit, loadedEngine]) => {
  rdkit = loadedRdkit;
  engine = loadedEngine;
  wire();
}).catch((error) => {
  element("status").textContent = "The page could not load RDKit.js or the engine: " + error;
});
