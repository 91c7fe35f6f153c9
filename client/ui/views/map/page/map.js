// The map page: Leaflet with clustered tank markers. The program calls the
// functions on window by name, with their arguments as JSON values; texts are
// always put into the page as text, never as markup.
'use strict';

var kStartCentre = [39.921988, 116.417854];  // latitude, longitude
var kStartZoom = 15;
var kMinZoom = 5;
var kMaxZoom = 20;
var kSearchZoom = 16;
// From this zoom on every tank stands alone.
var kUnclusteredZoom = 14;
// By state, as the program names it; low and a bad reading share red.
var kStateColours = { normal: '#2a8a3e', low: '#d23c2c', bad: '#d23c2c', offline: '#8a8a8a' };
var kTileNote = '底图无法加载，请检查网络或 config.ini [map] tileurl';
// The actions of a tank's pop-up: the number the program gets, the text.
var kTankActions = [[1, '历史曲线（最近24小时）'], [2, '设备信息']];

var map = null;
var tileLayer = null;
var plainLayer = null;
var tankLayer = null;
var tanks = {};          // instrument ID -> marker
var searchMarker = null;
var mapTypeControl = null;
var navigationControl = null;
var pendingTiles = null;
var locatedKey = null;
var tileNote = null;

// window.external and the objects of the host, once the web channel is up.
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
  // No animations: nothing moves on the page unless the operator moves it.
  tankLayer = L.markerClusterGroup({
    maxClusterRadius: 50, disableClusteringAtZoom: kUnclusteredZoom, animate: false,
    iconCreateFunction: clusterIcon
  });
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
  // Tiles that do not come leave the markers on the plain background and
  // say why in one line; the line goes once a tile arrives.
  tileLayer.on('tileerror', function () { showTileNote(true); });
  tileLayer.on('tileload', function () { showTileNote(false); });
  if (map.hasLayer(plainLayer)) map.removeLayer(plainLayer);
  map.addLayer(tileLayer);
  if (mapTypeControl) { map.removeControl(mapTypeControl); addLayerControl(); }
}

function showTileNote(shown) {
  if (!shown && !tileNote) return;
  if (!tileNote) {
    tileNote = document.createElement('div');
    tileNote.className = 'tile-note';
    tileNote.textContent = kTileNote;
    document.body.appendChild(tileNote);
  }
  tileNote.style.display = shown ? 'block' : 'none';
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

// The pin of a tank: its state's colour, grey while the data is not current
// (stale), an orange mark in its head when its reading stood still (stuck).
function pinIcon(tank, located) {
  var colour = tank.stale ? '#b4b4b4' : (kStateColours[tank.state] || kStateColours.normal);
  var head = tank.stuck
    ? '<circle cx="12" cy="12" r="6" fill="#e07800"/><text x="12" y="16" font-size="11" font-weight="bold" ' +
      'text-anchor="middle" fill="#ffffff">!</text>'
    : '<circle cx="12" cy="12" r="4.5" fill="#ffffff"/>';
  var svg = '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="36" viewBox="0 0 24 36"' +
    (tank.stale ? ' opacity="0.7"' : '') + '>' + (tank.stuck ? '<title>读数长时间未变</title>' : '') +
    '<path d="M12 0C5.4 0 0 5.4 0 12c0 9 12 24 12 24s12-15 12-24C24 5.4 18.6 0 12 0z" fill="' + colour +
    '" stroke="#ffffff" stroke-width="1.5"/>' + head + '</svg>';
  return L.divIcon({ html: svg, className: 'tank-pin' + (located ? ' tank-located' : ''),
                     iconSize: [24, 36], iconAnchor: [12, 36], popupAnchor: [0, -32], tooltipAnchor: [0, -26] });
}

function iconKey(tank) { return tank.state + (tank.stale ? '/stale' : '') + (tank.stuck ? '/stuck' : ''); }

// A cluster takes the colour of the worst state inside it (the program
// ranks the states) and shows how many of its tanks are low.
function clusterIcon(cluster) {
  var children = cluster.getAllChildMarkers();
  var worst = null;
  var low = 0;
  children.forEach(function (marker) {
    var tank = marker.tank;
    if (!worst || tank.severity > worst.severity) worst = tank;
    if (tank.low) low += 1;
  });
  var state = worst ? worst.state : 'normal';
  var box = document.createElement('div');
  var count = document.createElement('span');
  count.textContent = String(children.length);
  box.appendChild(count);
  if (low > 0) {
    var badge = document.createElement('b');
    badge.className = 'cluster-low';
    badge.textContent = String(low);
    box.appendChild(badge);
  }
  var size = children.length < 10 ? 34 : children.length < 100 ? 40 : 46;
  return L.divIcon({ html: box.outerHTML, className: 'tank-cluster tank-cluster-' + state,
                     iconSize: L.point(size, size) });
}

function popupOf(marker) {
  var tank = marker.tank;
  var box = document.createElement('div');
  box.className = 'tank-popup';
  (tank.popup || []).forEach(function (line, i) {
    var row = document.createElement(i === 0 ? 'b' : 'div');
    row.textContent = line;
    box.appendChild(row);
  });
  var actions = document.createElement('div');
  actions.className = 'tank-actions';
  kTankActions.forEach(function (action) {
    var link = document.createElement('a');
    link.href = '#';
    link.textContent = action[1];
    link.addEventListener('click', function (event) {
      event.preventDefault();
      hostReady.then(function (objects) {
        if (objects.mapHost) objects.mapHost.tankAction(String(tank.key), action[0]);
      });
    });
    actions.appendChild(link);
  });
  box.appendChild(actions);
  return box;
}

function placeTank(tank) {
  var point = L.latLng(Number(tank.y), Number(tank.x));
  var marker = tanks[tank.key];
  if (!marker) {
    marker = L.marker(point, { icon: pinIcon(tank, tank.key === locatedKey), title: tank.label });
    marker.bindPopup(function () { return popupOf(marker); });
    bindLabel(marker, tank.label);
    tanks[tank.key] = marker;
    marker.tank = tank;
    return { added: marker };
  }
  var moved = !marker.getLatLng().equals(point);
  var recoloured = iconKey(marker.tank) !== iconKey(tank);
  if (moved) marker.setLatLng(point);
  if (recoloured) marker.setIcon(pinIcon(tank, tank.key === locatedKey));
  if (marker.tank.label !== tank.label) { marker.unbindTooltip(); bindLabel(marker, tank.label); }
  marker.tank = tank;
  if (marker.isPopupOpen()) marker.getPopup().update();
  return { moved: moved ? marker : null, recoloured: recoloured ? marker : null };
}

// Adds or updates the tanks given (objects with key, label, state, severity,
// low, popup lines, x, y) and removes the keys given; with fit, then shows
// every tank. Only the clusters of changed tanks are drawn again.
function updateTanks(list, removedKeys, fit) {
  ensureMap();
  var added = [];
  var changed = [];
  (list || []).forEach(function (tank) {
    var result = placeTank(tank);
    if (result.added) added.push(result.added);
    // A moved marker is taken out and put back, so that it joins the
    // clusters of its new place.
    if (result.moved) { tankLayer.removeLayer(result.moved); added.push(result.moved); }
    else if (result.recoloured) changed.push(result.recoloured);
  });
  (removedKeys || []).forEach(function (key) {
    var marker = tanks[key];
    if (!marker) return;
    tankLayer.removeLayer(marker);
    delete tanks[key];
    if (locatedKey === key) locatedKey = null;
  });
  if (added.length) tankLayer.addLayers(added);
  if (changed.length) tankLayer.refreshClusters(changed);
  if (fit) fitTanks();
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
  if (!bounds.isValid()) return false;
  map.fitBounds(bounds, { padding: [30, 30], animate: false, maxZoom: kStartZoom });
  return true;
}

// Zooms in until the tank stands out of its cluster, opens its pop-up and
// marks it; false for a key the page does not hold.
function locateTank(key) {
  ensureMap();
  var marker = tanks[key];
  if (!marker) return false;
  if (locatedKey && tanks[locatedKey] && locatedKey !== key) {
    tanks[locatedKey].setIcon(pinIcon(tanks[locatedKey].tank, false));
  }
  locatedKey = key;
  marker.setIcon(pinIcon(marker.tank, true));
  var zoom = Math.max(map.getZoom(), kUnclusteredZoom);
  map.setView(marker.getLatLng(), zoom, { animate: false });
  tankLayer.zoomToShowLayer(marker, function () { marker.openPopup(); });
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

// What the operator sees of each tank: its own pin or the cluster that holds
// it, with that cluster's colour and low count.
function shownAs(marker) {
  var parent = tankLayer.getVisibleParent(marker);
  if (!parent) return null;
  if (parent === marker) return { cluster: false };
  var icon = parent._icon;
  var low = icon ? icon.querySelector('.cluster-low') : null;
  var colour = icon ? /tank-cluster-(\w+)/.exec(icon.className) : null;
  return { cluster: true, size: parent.getChildCount(), colour: colour ? colour[1] : '',
           low: low ? Number(low.textContent) : 0 };
}

// [markers, markers within the map's view]
function fleetInView() {
  ensureMap();
  var bounds = map.getBounds();
  var inView = 0;
  Object.keys(tanks).forEach(function (key) { if (bounds.contains(tanks[key].getLatLng())) inView += 1; });
  return [tankMarkerCount(), inView];
}

function locatedPopupOpen() {
  return !!(locatedKey && tanks[locatedKey] && tanks[locatedKey].isPopupOpen());
}

function mapState() {
  ensureMap();
  var centre = map.getCenter();
  var bounds = map.getBounds();
  var labels = {};
  Object.keys(tanks).forEach(function (key) {
    var t = tanks[key];
    var p = t.getLatLng();
    labels[key] = { label: t.tank.label, state: t.tank.state, x: p.lng, y: p.lat, inView: bounds.contains(p),
                    shownAs: shownAs(t), popupOpen: t.isPopupOpen(), located: key === locatedKey };
  });
  return {
    x: centre.lng, y: centre.lat, zoom: map.getZoom(), tanks: labels, count: tankMarkerCount(),
    searchMarker: searchMarker ? [searchMarker.getLatLng().lng, searchMarker.getLatLng().lat] : null,
    tileLayer: !!(tileLayer && map.hasLayer(tileLayer)),
    tileNote: tileNote && tileNote.style.display !== 'none' ? tileNote.textContent : '',
    controls: { mapType: !!mapTypeControl, navigation: !!navigationControl }
  };
}

window.addEventListener('load', ensureMap);
