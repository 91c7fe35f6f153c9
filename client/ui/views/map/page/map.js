// The map page: Leaflet with clustered tank markers. The program calls the
// functions on window by name, with their arguments as JSON values; texts are
// always put into the page as text, never as markup.
'use strict';

var kStartCentre = [39.921988, 116.417854];  // latitude, longitude
var kStartZoom = 15;
var kMinZoom = 5;
var kMaxZoom = 20;
var kSearchZoom = 16;
var kStateColours = { normal: '#2a8a3e', low: '#d23c2c', offline: '#8a8a8a' };

var map = null;
var tileLayer = null;
var plainLayer = null;
var tankLayer = null;
var tanks = {};          // instrument ID -> marker
var searchMarker = null;
var mapTypeControl = null;
var navigationControl = null;
var pendingTiles = null;

// window.external and the geocoder of the host, once the web channel is up.
var hostReady = new Promise(function (resolve) {
  if (typeof QWebChannel === 'undefined' || typeof qt === 'undefined') return;
  new QWebChannel(qt.webChannelTransport, function (channel) {
    if (channel.objects.external) window.external = channel.objects.external;
    resolve(channel.objects);
  });
});

function ensureMap() {
  if (map) return map;
  map = L.map('container', {
    center: kStartCentre, zoom: kStartZoom, minZoom: kMinZoom, maxZoom: kMaxZoom,
    scrollWheelZoom: true, keyboard: true, zoomControl: false
  });
  // No links on the page: the map stays where it is.
  map.attributionControl.setPrefix('Leaflet');
  plainLayer = L.layerGroup();
  tankLayer = L.markerClusterGroup({ maxClusterRadius: 50, disableClusteringAtZoom: 14 });
  map.addLayer(tankLayer);
  if (pendingTiles) setTileSource(pendingTiles.url, pendingTiles.attribution);
  else map.addLayer(plainLayer);
  addLayerControl();
  navigationControl = L.control.zoom({ position: 'topleft', zoomInTitle: '放大', zoomOutTitle: '缩小' }).addTo(map);
  return map;
}

function setTileSource(url, attribution) {
  if (!map) { pendingTiles = { url: url, attribution: attribution }; return; }
  if (tileLayer) map.removeLayer(tileLayer);
  tileLayer = L.tileLayer(String(url), {
    minZoom: kMinZoom, maxZoom: kMaxZoom, attribution: escapeText(attribution || '')
  });
  if (map.hasLayer(plainLayer)) map.removeLayer(plainLayer);
  map.addLayer(tileLayer);
  if (mapTypeControl) { map.removeControl(mapTypeControl); addLayerControl(); }
}

// The map-type control: the tiles or the plain background, the tanks on or off.
function addLayerControl() {
  var bases = {};
  if (tileLayer) bases['地图'] = tileLayer;
  bases['空白'] = plainLayer;
  mapTypeControl = L.control.layers(bases, { '料罐': tankLayer }, { position: 'topright' }).addTo(map);
}

function escapeText(text) {
  var div = document.createElement('div');
  div.textContent = String(text);
  return div.innerHTML;
}

// --- the functions of the original page -------------------------------

function goPoint(x, y) {
  ensureMap();
  map.panTo(L.latLng(parseFloat(y), parseFloat(x)), { animate: false });
  return true;
}

// Looks the address up with the host's geocoder (the account's tanks, then a
// place-search service); the host answers with showPlace or showNoPlace.
function GetPoint(address) {
  ensureMap();
  hostReady.then(function (objects) {
    if (objects.mapHost) objects.mapHost.geocode(String(address));
    else showNoPlace();
  });
  return true;
}

// --- the tanks ----------------------------------------------------------

function bindLabel(marker, label) {
  // Offset 20 pixels right and 10 up from the marker's anchor.
  marker.bindTooltip(escapeText(label), {
    permanent: true, direction: 'right', offset: [20, -10], className: 'tank-label'
  });
}

function pinIcon(state) {
  var colour = kStateColours[state] || kStateColours.normal;
  var svg = '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="36" viewBox="0 0 24 36">' +
    '<path d="M12 0C5.4 0 0 5.4 0 12c0 9 12 24 12 24s12-15 12-24C24 5.4 18.6 0 12 0z" fill="' + colour +
    '" stroke="#ffffff" stroke-width="1.5"/><circle cx="12" cy="12" r="4.5" fill="#ffffff"/></svg>';
  return L.divIcon({ html: svg, className: 'tank-pin', iconSize: [24, 36], iconAnchor: [12, 36],
                     popupAnchor: [0, -32], tooltipAnchor: [0, -26] });
}

// The pin of a tank: its state's colour, grey while the data is not current
// (stale), and an orange mark in its head when its reading stood still
// (stuck).
function pinIconOf(tank) {
  if (!tank.stale && !tank.stuck) return pinIcon(tank.state);
  var colour = tank.stale ? '#b4b4b4' : (kStateColours[tank.state] || kStateColours.normal);
  var head = tank.stuck
    ? '<circle cx="12" cy="12" r="6" fill="#e07800"/><text x="12" y="16" font-size="11" font-weight="bold" ' +
      'text-anchor="middle" fill="#ffffff">!</text>'
    : '<circle cx="12" cy="12" r="4.5" fill="#ffffff"/>';
  var svg = '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="36" viewBox="0 0 24 36"' +
    (tank.stale ? ' opacity="0.7"' : '') + '>' + (tank.stuck ? '<title>读数长时间未变</title>' : '') +
    '<path d="M12 0C5.4 0 0 5.4 0 12c0 9 12 24 12 24s12-15 12-24C24 5.4 18.6 0 12 0z" fill="' + colour +
    '" stroke="#ffffff" stroke-width="1.5"/>' + head + '</svg>';
  return L.divIcon({ html: svg, className: 'tank-pin', iconSize: [24, 36], iconAnchor: [12, 36],
                     popupAnchor: [0, -32], tooltipAnchor: [0, -26] });
}

function iconKey(tank) { return tank.state + (tank.stale ? '/stale' : '') + (tank.stuck ? '/stuck' : ''); }

function popupOf(tank) {
  var box = document.createElement('div');
  box.className = 'tank-popup';
  var lines = [['罐号：', tank.tankNo], ['工地：', tank.site], ['余量：', tank.remaining + ' kg'],
               ['状态：', tank.stateName]];
  if (tank.stuck) lines.push(['', '读数长时间未变']);
  lines.forEach(function (line, i) {
    var row = document.createElement('div');
    var name = document.createElement(i === 0 ? 'b' : 'span');
    name.textContent = line[0] + line[1];
    row.appendChild(name);
    box.appendChild(row);
  });
  return box;
}

function placeTank(tank) {
  var point = L.latLng(Number(tank.y), Number(tank.x));
  var marker = tanks[tank.key];
  if (!marker) {
    marker = L.marker(point, { icon: pinIconOf(tank), title: tank.label });
    marker.bindPopup(function () { return popupOf(marker.tank); });
    bindLabel(marker, tank.label);
    tanks[tank.key] = marker;
    marker.tank = tank;
    return marker;
  }
  if (!marker.getLatLng().equals(point)) marker.setLatLng(point);
  if (iconKey(marker.tank) !== iconKey(tank)) marker.setIcon(pinIconOf(tank));
  if (marker.tank.label !== tank.label) { marker.unbindTooltip(); bindLabel(marker, tank.label); }
  marker.tank = tank;
  return null;
}

// Adds or updates the tanks given (objects with key, label, tankNo, site,
// remaining, state, stateName, x, y) and removes the keys given.
function updateTanks(list, removedKeys) {
  ensureMap();
  var added = [];
  (list || []).forEach(function (tank) {
    var marker = placeTank(tank);
    if (marker) added.push(marker);
  });
  if (added.length) tankLayer.addLayers(added);
  (removedKeys || []).forEach(function (key) {
    var marker = tanks[key];
    if (!marker) return;
    tankLayer.removeLayer(marker);
    delete tanks[key];
  });
  tankLayer.refreshClusters();
  return tankMarkerCount();
}

function centreOn(x, y, zoom) {
  ensureMap();
  map.setView(L.latLng(Number(y), Number(x)), Number(zoom) || map.getZoom(), { animate: false });
  return true;
}

// Shows every tank at once (clustered where they crowd).
function fitTanks() {
  ensureMap();
  var bounds = tankLayer.getBounds();
  if (bounds.isValid()) map.fitBounds(bounds, { padding: [30, 30], animate: false, maxZoom: kStartZoom });
  return true;
}

function showPlace(x, y, label) {
  ensureMap();
  var point = L.latLng(Number(y), Number(x));
  map.setView(point, kSearchZoom, { animate: false });
  if (searchMarker) map.removeLayer(searchMarker);
  searchMarker = L.marker(point).addTo(map);
  if (label) searchMarker.bindTooltip(escapeText(label), { direction: 'top', offset: [0, -36] }).openTooltip();
  return true;
}

function showNoPlace() {
  alert('您选择地址没有解析到结果!');
  return true;
}

// --- what the program reads back --------------------------------------

function tankMarkerCount() {
  return tankLayer ? tankLayer.getLayers().length : 0;
}

function mapState() {
  ensureMap();
  var centre = map.getCenter();
  var labels = {};
  Object.keys(tanks).forEach(function (key) {
    var t = tanks[key];
    var p = t.getLatLng();
    labels[key] = { label: t.tank.label, state: t.tank.state, x: p.lng, y: p.lat };
  });
  return {
    x: centre.lng, y: centre.lat, zoom: map.getZoom(), tanks: labels, count: tankMarkerCount(),
    searchMarker: searchMarker ? [searchMarker.getLatLng().lng, searchMarker.getLatLng().lat] : null,
    tileLayer: !!(tileLayer && map.hasLayer(tileLayer)),
    controls: { mapType: !!mapTypeControl, navigation: !!navigationControl }
  };
}

window.addEventListener('load', ensureMap);
