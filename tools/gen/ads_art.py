#!/usr/bin/env python3
# Writes the in-level reward pickup's art: a little video screen on antennas with a play
# badge, showing what the video pays: a heart (assets/art/objects/ads_reward_health.svg) or
# a coin (ads_reward_coin.svg). World art, 72 x 72 units (a little over one world unit).
#   python3 tools/gen/ads_art.py [--check]
from generated import emit

BODY = """<svg xmlns="http://www.w3.org/2000/svg" width="72" height="72" viewBox="0 0 72 72">
  <defs>
    <linearGradient id="tv" gradientUnits="userSpaceOnUse" x1="10" y1="14" x2="62" y2="62">
      <stop offset="0" stop-color="#7FD6FF"/>
      <stop offset="1" stop-color="#2A86E0"/>
    </linearGradient>
    <linearGradient id="screen" gradientUnits="userSpaceOnUse" x1="0" y1="24" x2="0" y2="54">
      <stop offset="0" stop-color="#FFFFFF"/>
      <stop offset="1" stop-color="#D3EEFF"/>
    </linearGradient>
{defs}
  </defs>
  <!-- antennas -->
  <path d="M 36 17 L 25 5 M 36 17 L 47 5" fill="none" stroke="#1B4F8A" stroke-width="3.5" stroke-linecap="round"/>
  <circle cx="25" cy="5" r="3.2" fill="#FFD84A" stroke="#1B4F8A" stroke-width="2.5"/>
  <circle cx="47" cy="5" r="3.2" fill="#FFD84A" stroke="#1B4F8A" stroke-width="2.5"/>
  <!-- the set: two tones and a darker lower crescent -->
  <rect x="6" y="16" width="60" height="46" rx="13" fill="url(#tv)"/>
  <path d="M 8 46 C 14 58 58 58 64 46 L 64 50 C 64 57 59 62 53 62 L 19 62 C 13 62 8 57 8 50 Z" fill="#1F5FA8" opacity="0.4"/>
  <rect x="6" y="16" width="60" height="46" rx="13" fill="none" stroke="#1B4F8A" stroke-width="4" stroke-linejoin="round"/>
  <rect x="13" y="23" width="46" height="31" rx="7" fill="url(#screen)" stroke="#1B4F8A" stroke-width="2.5" stroke-linejoin="round"/>
{symbol}
  <!-- the play badge -->
  <circle cx="58" cy="58" r="10" fill="#5CC935" stroke="#2C6A18" stroke-width="3"/>
  <path d="M 55 53.5 L 62.5 58 L 55 62.5 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="1.5" stroke-linejoin="round"/>
  <!-- highlight from the upper left -->
  <ellipse cx="17" cy="22" rx="5" ry="2.6" transform="rotate(-30 17 22)" fill="#FFFFFF" opacity="0.85"/>
  <circle cx="25" cy="20" r="1.4" fill="#FFFFFF" opacity="0.85"/>
</svg>
"""

HEART_DEFS = """    <radialGradient id="heart" gradientUnits="userSpaceOnUse" cx="31" cy="32" r="16">
      <stop offset="0" stop-color="#FF9AA0"/>
      <stop offset="0.55" stop-color="#F2414B"/>
      <stop offset="1" stop-color="#C4202C"/>
    </radialGradient>"""
HEART = """  <path d="M 36 50 C 31 46 25 42 25 35.5 C 25 31.5 28 29 31 29 C 33.3 29 35 30.2 36 32 C 37 30.2 38.7 29 41 29 C 44 29 47 31.5 47 35.5 C 47 42 41 46 36 50 Z" fill="url(#heart)" stroke="#7A1018" stroke-width="2.5" stroke-linejoin="round"/>
  <ellipse cx="30.5" cy="33.5" rx="2.2" ry="1.3" transform="rotate(-35 30.5 33.5)" fill="#FFFFFF" opacity="0.85"/>"""

COIN_DEFS = """    <linearGradient id="coin" gradientUnits="userSpaceOnUse" x1="27" y1="29" x2="45" y2="49">
      <stop offset="0" stop-color="#FFF07A"/>
      <stop offset="1" stop-color="#F2A81D"/>
    </linearGradient>"""
COIN = """  <circle cx="36" cy="38.5" r="10.5" fill="url(#coin)" stroke="#A8560A" stroke-width="2.5"/>
  <circle cx="36" cy="38.5" r="6.5" fill="none" stroke="#C77A12" stroke-width="2"/>
  <path d="M 36 34.5 L 37.2 37.3 L 40 37.5 L 37.8 39.3 L 38.5 42 L 36 40.5 L 33.5 42 L 34.2 39.3 L 32 37.5 L 34.8 37.3 Z" fill="#C77A12"/>
  <ellipse cx="31.5" cy="33.5" rx="2.2" ry="1.2" transform="rotate(-35 31.5 33.5)" fill="#FFFFFF" opacity="0.85"/>"""

emit("assets/art/objects/ads_reward_health.svg", BODY.replace("{defs}", HEART_DEFS).replace("{symbol}", HEART), __file__)
emit("assets/art/objects/ads_reward_coin.svg", BODY.replace("{defs}", COIN_DEFS).replace("{symbol}", COIN), __file__)
