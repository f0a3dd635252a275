"""The demo's page: demo/index.html shows the stage screenshots in order, each with a caption
(what the player did) and the money and stars the game record held after it, read from the
stage's state dump."""

import html
import json
import os


def _record(dump_file):
    with open(dump_file, encoding="utf-8") as f:
        dump = json.load(f)
    record = dump.get("gameRecord", {})
    return dump, int(record.get("Money", 0)), int(record.get("Stars", 0))


def _caption(name):
    return name.split("_", 1)[1].replace("_", " ").capitalize()


def write(out, dumps, stages, wall_seconds):
    """Writes out/index.html from the stage dumps in dumps; returns the figures of the line
    make demo prints: (jobs completed, money earned, stars earned, seconds of play, wall
    seconds). Earned is what came in between two stages, not what the store took."""
    names = sorted(os.path.splitext(f)[0] for f in os.listdir(dumps) if f.endswith(".json"))
    captions = {s["name"]: s["caption"] for s in (stages or [])}
    rows, money, stars, earned_money, earned_stars = [], 0, 0, 0, 0
    last = {}
    for name in names:
        last, now_money, now_stars = _record(os.path.join(dumps, name + ".json"))
        earned_money += max(0, now_money - money)
        earned_stars += max(0, now_stars - stars)
        money, stars = now_money, now_stars
        picture = name + ".png"
        shot = ('<img src="%s" alt="%s" width="640">' % (picture, html.escape(name))
                if os.path.exists(os.path.join(out, picture)) else "<p>(no picture)</p>")
        rows.append('<figure id="%s">%s<figcaption><b>%s.</b> %s<br>$%d, %d stars'
                    '</figcaption></figure>' % (
                        html.escape(name), shot, html.escape(name.split("_", 1)[0]),
                        html.escape(captions.get(name, _caption(name))), money, stars))
    jobs = int(last.get("gameRecord", {}).get("MissionsPlayed", 0))
    played = float(last.get("time", 0.0))
    page = ("<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Cleanup Crew: the "
            "whole game</title>\n<style>body{font-family:sans-serif;background:#222;color:#eee;"
            "max-width:700px;margin:auto}figure{margin:2em 0}img{border:1px solid #555}"
            "</style></head><body>\n<h1>Cleanup Crew: the whole game, played by script</h1>\n"
            "<p>%d jobs completed, $%d and %d stars earned, %d s of play (%d s to run).</p>\n"
            "%s\n</body></html>\n" % (jobs, earned_money, earned_stars, played, wall_seconds,
                                      "\n".join(rows)))
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)
    return jobs, earned_money, earned_stars, played, wall_seconds
