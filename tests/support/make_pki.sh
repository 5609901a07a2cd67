#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A small laboratory PKI for the signature tests, made with openssl in the folder given:
# ca.pem (the anchor), and PKCS#12 files, each with the password "pw-<name>":
#   operator   Ivan Petrov, digitalSignature and nonRepudiation
#   approver   Анна Смирнова (Cyrillic), nonRepudiation only
#   expired    valid in 2020 only
#   nokey      keyEncipherment only: not issued for signing
#   self       self-signed, outside the anchors (self.pem is its certificate)
#   make_pki.sh DIR
set -euo pipefail
cd "$1"
o() { openssl "$@" 2>/dev/null; }
o req -x509 -utf8 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 3650 \
  -subj "/O=Test Laboratory/CN=Test Laboratory CA" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"
mkdir -p ca.db
: >ca.db/index.txt
echo 1000 >ca.srl
# "openssl ca" is the one that sets both validity dates, for the expired certificate.
cat >ca.cnf <<CNF
[ca]
default_ca = lab
[lab]
database = ca.db/index.txt
new_certs_dir = ca.db
serial = ca.srl
default_md = sha256
policy = any
string_mask = utf8only
[any]
commonName = supplied
organizationName = optional
[signing]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature,nonRepudiation
[approving]
basicConstraints = CA:FALSE
keyUsage = critical,nonRepudiation
[enciphering]
basicConstraints = CA:FALSE
keyUsage = critical,keyEncipherment
CNF
# person <name> <common name> <extensions section> [openssl ca date options]
person() {
  local name="$1" cn="$2" ext="$3"
  shift 3
  local dates=("$@")
  [ ${#dates[@]} -gt 0 ] || dates=(-days 365)
  o req -utf8 -newkey rsa:2048 -nodes -keyout "$name.key" -out "$name.csr" \
    -subj "/O=Test Laboratory/CN=$cn"
  o ca -batch -utf8 -config ca.cnf -cert ca.pem -keyfile ca.key -in "$name.csr" \
    -out "$name.pem" -extensions "$ext" -notext "${dates[@]}"
  o pkcs12 -export -inkey "$name.key" -in "$name.pem" -certfile ca.pem -out "$name.p12" \
    -passout "pass:pw-$name"
}
person operator "Ivan Petrov" signing
person approver "Анна Смирнова" approving
person nokey "Nikolai Bezklyuchev" enciphering
person expired "Olga Staraya" signing -startdate 20200101000000Z -enddate 20210101000000Z
o req -x509 -utf8 -newkey rsa:2048 -nodes -keyout self.key -out self.pem -days 365 \
  -subj "/CN=Self Made" -addext "keyUsage=critical,digitalSignature,nonRepudiation"
o pkcs12 -export -inkey self.key -in self.pem -out self.p12 -passout pass:pw-self
